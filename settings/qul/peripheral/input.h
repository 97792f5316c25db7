#pragma once
// The support library's input devices: one input object finds the attached
// keyboard and game controllers through the platform input layer, keeps one
// device object per device and polls them; every device is a list of
// numbered controls (keys, buttons, axis directions, hat directions), each
// with a name and a value from 0 to 1. Key codes are the numbering of the
// settings codes.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/pfInput.h"
#include "settings/qul/refrence_counter.h"

namespace qul::peripheral {

// Device types.
enum device_type : int {
    device_keyboard = 0,
    device_mouse = 1,  // never made
    device_game_controller = 2,
    device_abstract = 3,
};

// Control kinds of a game controller (a keyboard's keys are kind 1).
enum control_kind_id : int {
    control_none = 0,
    control_button = 1,
    control_slider_pos = 2,
    control_slider_neg = 3,
    control_x_pos = 4,
    control_x_neg = 5,
    control_y_pos = 6,
    control_y_neg = 7,
    control_z_pos = 8,
    control_z_neg = 9,
    control_rx_pos = 10,
    control_rx_neg = 11,
    control_ry_pos = 12,
    control_ry_neg = 13,
    control_rz_pos = 14,
    control_rz_neg = 15,
    control_hat_left = 16,
    control_hat_right = 17,
    control_hat_down = 18,
    control_hat_up = 19,
};
constexpr int kControlKindCount = 20;
constexpr int kJoystickControlLimit = 64;

class input_device : public refrence_counter {};
class input_physical_device : public input_device {};

// One device. The base answers "nothing" for every control operation.
class input_device_dx8 : public input_physical_device {
public:
    ~input_device_dx8() override;

    virtual bool has_device() const { return device_ != nullptr; }
    virtual int control_count() const { return 0; }
    virtual bool pressed(int) const { return false; }
    virtual float value(int) const { return 0.0f; }
    // The device's instance name.
    virtual std::string name() const { return info_.productName; }
    virtual int type() const { return device_abstract; }
    virtual std::string control_name(int) const { return {}; }
    // False (kind and number untouched) for a control the device lacks.
    virtual bool control_kind(int, int&, int&) const { return false; }
    virtual int find_control(int, int) const { return -1; }
    virtual void set_threshold(int, float) {}
    virtual void enumerate_controls() = 0;
    virtual bool poll() = 0;

    const pf::InputGuid& guid() const { return guid_; }

    // Makes the platform device for the id, sets its format and a shared,
    // background cooperation and reads its information; false (nothing
    // kept) when any step fails.
    bool initialise(pf::InputSystem& system, const pf::InputGuid& guid, pf::WindowHandle window);

protected:
    virtual pf::InputFormat format() const = 0;

    pf::InputGuid guid_{};
    pf::InputDeviceInfo info_;
    pf::InputDevicePtr device_;
    bool acquired_ = false;
};

class input_keyboard_dx8 : public input_device_dx8 {
public:
    int control_count() const override { return key_count_; }
    bool pressed(int c) const override;
    float value(int c) const override { return pressed(c) ? 1.0f : 0.0f; }
    int type() const override { return device_keyboard; }
    std::string control_name(int c) const override;
    bool control_kind(int c, int& kind, int& number) const override;
    void enumerate_controls() override;
    bool poll() override;

protected:
    pf::InputFormat format() const override { return pf::InputFormatKeyboard; }

private:
    std::array<std::string, 256> names_{};
    int key_count_ = 0;
    std::array<std::uint8_t, 256> state_{};
};

class input_joystick_dx8 : public input_device_dx8 {
public:
    int control_count() const override { return device_ ? static_cast<int>(controls_.size()) : 0; }
    bool pressed(int c) const override { return value(c) > 0.0f; }
    float value(int c) const override;
    int type() const override { return device_game_controller; }
    std::string control_name(int c) const override;
    bool control_kind(int c, int& kind, int& number) const override;
    int find_control(int kind, int number) const override;
    void set_threshold(int c, float factor) override;
    void enumerate_controls() override;
    bool poll() override;

protected:
    pf::InputFormat format() const override { return pf::InputFormatJoystick; }

private:
    struct control {
        std::string name;
        float value = 0.0f;
        float threshold = 0.5f;
        int kind = 0;
        int number = 0;
        std::uint32_t offset = 0;
    };
    void add_control(const std::string& object, int kind);
    void compute_values(const std::array<std::uint8_t, pf::kInputJoystickStateSize>& state);

    std::vector<control> controls_;
    std::array<int, kControlKindCount> per_kind_{};
    std::array<std::uint8_t, pf::kInputJoystickStateSize> acquired_state_{};
    bool waiting_for_change_ = false;
};

// The input object.
class input {
public:
    virtual ~input() = default;
    virtual bool refresh() { return false; }
    virtual bool poll() { return false; }
    virtual int count(int) const { return 0; }
    virtual bool present(int, int) const { return false; }
    virtual input_device_dx8* device(int, int) const { return nullptr; }
};

class input_dx8 : public input {
public:
    input_dx8();
    ~input_dx8() override;
    input_dx8(const input_dx8&) = delete;
    input_dx8& operator=(const input_dx8&) = delete;

    // Remembers the owner window and opens the platform input layer; false
    // (no devices) when it cannot be opened, else refresh.
    bool register_window(pf::WindowHandle window);

    bool refresh() override;
    bool poll() override;
    int count(int type) const override;
    bool present(int type, int index) const override;
    input_device_dx8* device(int type, int index) const override;

    // The device with the instance id over the types 0 to 3, or null.
    input_device_dx8* find(const pf::InputGuid& guid) const;

    // The program-wide input object while one exists.
    static input_dx8* current();

private:
    std::vector<input_device_dx8*> devices_;
    std::set<pf::InputGuid> guids_;
    pf::WindowHandle window_ = pf::kNoWindow;
    std::shared_ptr<pf::InputSystem> system_;
};

// At most this many devices are taken from one refresh.
constexpr std::size_t kInputDeviceLimit = 8;

// Keys that the dialog's window receives: its toolkit reports them here, and
// the keyboard device reads them besides the platform keyboard (the settings
// windows have the focus, so the platform layer may see no key at all).
void keyboard_feed_set(std::uint8_t key, bool down);
void keyboard_feed_clear();

// The name of a key code ("" for a code without a key).
std::string key_name(int key);

}  // namespace qul::peripheral
