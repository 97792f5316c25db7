#pragma once
// The display-scene manager: the single registry of display scenes by id,
// and the per-frame update that lets every scene take its camera. One
// instance, reached through dsSceneManagerGet() (null before creation and
// after destruction).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct dsScene;

class dsSceneManager {
public:
    dsSceneManager();
    ~dsSceneManager();
    dsSceneManager(const dsSceneManager&) = delete;
    dsSceneManager& operator=(const dsSceneManager&) = delete;

    // Null when the id is already registered.
    dsScene* createScene(std::int32_t id, std::int32_t kind);
    // Destroys the scene and, recursively, its children; always true.
    bool destroyScene(std::int32_t id);
    dsScene* find(std::int32_t id) const;
    // Every scene in id order takes this frame's camera and view. No lock.
    void update();
    // The same under the manager lock; marks the frame updated.
    void updateLocked();
    // Run after the task tree: the frame's update when nobody ran it yet.
    void beginFrame();
    // The scenes to draw this frame, in draw order, with their keys set.
    std::vector<dsScene*> drawOrder();
    // The draw of the display-frame node: object passes, scenes, compose.
    void drawFrame(bool nodeEnding);
    // Pass 1 of every drawable scene under the lock.
    void updateObjects();
    void drawScenes();
    // The first scene of type 4 onto the back buffer.
    void compose();
    // The end test of the display-frame node.
    bool canEnd();
    void requestCompose() { composeRequest = 1; }
    // Walks every scene and resizes its targets to the new display size.
    static void onDisplayReset();

    std::map<std::int32_t, std::unique_ptr<dsScene>>& scenes() { return scenes_; }
    std::recursive_mutex& lock() { return lock_; }

    std::uint8_t composeRequest = 0;
    std::int32_t currentSceneId = 1;
    std::uint8_t updatedThisFrame = 0;
    std::uint8_t shutdownStep = 0;
    std::uint64_t stepTime = 0;
    // The texture every scene shares (the stadium sets the goal nets'
    // shader texture here).
    void* sharedTexture = nullptr;

private:
    std::map<std::int32_t, std::unique_ptr<dsScene>> scenes_;
    std::deque<std::int32_t> idQueue_{1};
    std::vector<std::uint32_t> words_;
    std::recursive_mutex lock_;
};

// Composition through the post-effect programs (513 and 522) instead of a
// pixel-space copy; set when the shader set is there.
extern bool gDsComposeWithShader;
dsSceneManager* dsSceneManagerGet();
// Creates the manager (once) and answers it.
dsSceneManager* dsSceneManagerCreate();
void dsSceneManagerDestroy();
// Scene look-up through the manager; null when there is no manager.
dsScene* dsSceneFind(std::int32_t id);
