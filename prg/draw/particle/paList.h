#pragma once
// An intrusive doubly linked list: the pools move their objects between
// lists without allocating. A node knows the list it is in, so unlinking
// from the wrong list is a no-op instead of a broken chain.
#include <cstdint>

template <class T>
struct paLink {
    T* prev = nullptr;
    T* next = nullptr;
    const void* list = nullptr;
};

template <class T, paLink<T> T::*L>
class paList {
public:
    bool empty() const { return head == nullptr; }
    std::uint32_t size() const { return count; }
    T* front() const { return head; }
    T* back() const { return tail; }
    static T* next(const T* t) { return (t->*L).next; }
    bool contains(const T* t) const { return t != nullptr && (t->*L).list == this; }

    void pushBack(T* t)
    {
        if (t == nullptr || (t->*L).list != nullptr)
            return;
        paLink<T>& l = t->*L;
        l.prev = tail;
        l.next = nullptr;
        l.list = this;
        if (tail != nullptr)
            (tail->*L).next = t;
        else
            head = t;
        tail = t;
        ++count;
    }
    // False when t is not in this list.
    bool unlink(T* t)
    {
        if (!contains(t))
            return false;
        paLink<T>& l = t->*L;
        if (l.prev != nullptr)
            (l.prev->*L).next = l.next;
        else
            head = l.next;
        if (l.next != nullptr)
            (l.next->*L).prev = l.prev;
        else
            tail = l.prev;
        l = paLink<T>{};
        --count;
        return true;
    }
    T* popFront()
    {
        T* t = head;
        unlink(t);
        return t;
    }

private:
    T* head = nullptr;
    T* tail = nullptr;
    std::uint32_t count = 0;
};
