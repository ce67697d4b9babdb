// Forwards the engine's platform calls to the installed shell. Any thread may call; the platform
// is replaced on the main thread, which then waits for the calls still running on the old one.
#include "engine/platform/Platform.h"

#include <condition_variable>
#include <mutex>

#include "engine/core/Log.h"

namespace Mako {
namespace {

// The installed platform and the calls running on it. A replacement bumps the generation and
// waits until no call of the one before is left; at most two generations are ever alive.
struct Installation {
    std::mutex replacing;  // one replacement at a time
    std::mutex lock;
    std::condition_variable idle;
    IPlatform* platform = nullptr;  // guarded by lock
    unsigned generation = 0;        // guarded by lock
    int running[2] = {0, 0};        // calls in progress, by generation parity; guarded by lock
};

// Never destroyed: loader threads may still call while the process exits.
Installation& installation() {
    static auto* state = new Installation;
    return *state;
}

// One call to the installed platform, from its start to its end: the platform cannot be replaced
// (and so destroyed) while it runs.
struct Call {
    IPlatform* platform = nullptr;
    unsigned parity = 0;
};

Call beginCall(const char* operation) {
    Installation& state = installation();
    std::lock_guard<std::mutex> hold(state.lock);
    const Call call{state.platform, state.generation & 1u};
    ++state.running[call.parity];
    if (call.platform == nullptr) {
        printLog("[Platform] %s: no platform installed", operation);
    }
    return call;
}

void endCall(const Call& call) {
    Installation& state = installation();
    std::lock_guard<std::mutex> hold(state.lock);
    if (--state.running[call.parity] == 0) {
        state.idle.notify_all();
    }
}

class ScopedCall {
  public:
    explicit ScopedCall(const char* operation) : call_(beginCall(operation)) {}
    ~ScopedCall() { endCall(call_); }
    ScopedCall(const ScopedCall&) = delete;
    ScopedCall& operator=(const ScopedCall&) = delete;

    IPlatform* operator->() const { return call_.platform; }
    explicit operator bool() const { return call_.platform != nullptr; }

  private:
    Call call_;
};

// The texture context this thread has enabled: a call that stays open until the disable, which
// goes to the same platform, even when another has been installed meanwhile.
thread_local bool uploadOpen = false;
thread_local Call upload;

}  // namespace

void setPlatform(IPlatform* platform) {
    Installation& state = installation();
    std::lock_guard<std::mutex> oneAtATime(state.replacing);
    std::unique_lock<std::mutex> hold(state.lock);
    const unsigned old = state.generation & 1u;
    state.platform = platform;
    ++state.generation;
    // An upload this very thread left open cannot end while it waits here: it is forgotten, and
    // its disable, should it come, no longer reaches the platform replaced.
    if (uploadOpen) {
        uploadOpen = false;
        --state.running[upload.parity];
    }
    state.idle.wait(hold, [&] { return state.running[old] == 0; });
}

IPlatform* platform() {
    Installation& state = installation();
    std::lock_guard<std::mutex> hold(state.lock);
    return state.platform;
}

std::string readTextFile(const std::string& name) {
    ScopedCall call("readTextFile");
    return call ? call->readTextFile(name) : std::string();
}

std::vector<std::uint8_t> readBinaryFile(const std::string& name) {
    ScopedCall call("readBinaryFile");
    return call ? call->readBinaryFile(name) : std::vector<std::uint8_t>();
}

bool fileExists(const std::string& path) {
    ScopedCall call("fileExists");
    return call ? call->fileExists(path) : false;
}

void enableTextureContext() {
    if (uploadOpen) {
        printLog("[Platform] enableTextureContext again before disableTextureContext: ignored");
        return;
    }
    uploadOpen = true;
    upload = beginCall("enableTextureContext");
    if (upload.platform != nullptr) {
        upload.platform->enableTextureContext();
    }
}

void disableTextureContext() {
    if (!uploadOpen) {
        printLog("[Platform] disableTextureContext without enableTextureContext on this thread");
        return;
    }
    if (upload.platform != nullptr) {
        upload.platform->disableTextureContext();
    }
    uploadOpen = false;
    endCall(upload);
}

void KeyValueStore::save(const std::string& key, const std::string& value) {
    if (ScopedCall call{"KeyValueStore::save"}) {
        call->keyValueSave(key, value);
    }
}

std::string KeyValueStore::load(const std::string& key) {
    ScopedCall call("KeyValueStore::load");
    return call ? call->keyValueLoad(key) : std::string();
}

}  // namespace Mako
