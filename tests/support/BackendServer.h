// A live local backend for tests: tools/backend_server.py run as a child process on a free port
// of 127.0.0.1, driven through its standard input. Test thread only.
#pragma once

#include <sys/types.h>

#include <string>

namespace MakoTest {

// Starts the server in the constructor and stops it in the destructor. The server also exits by
// itself when this process dies (its standard input closes), so a crashed test leaves nothing.
class BackendServer {
  public:
    // `tlsCert`: a PEM file holding a certificate and its key makes the server speak HTTPS.
    BackendServer(const std::string& appId, const std::string& appKey,
                  const std::string& tlsCert = "");
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // False when the server did not come up (the reason went to the test's log).
    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https with a certificate).
    std::string url() const;

    // Switches the fault mode for every later request: "none", "slow" (answers after `seconds`),
    // "error500" (an HTML error page), "json_error" (HTTP 200 carrying an error object),
    // "garbage" (bytes that are not HTTP), "drop" (closes without answering), "answer <hex>"
    // (every fetch answered HTTP 200 with exactly those bytes, hex-coded; creates and updates
    // served as usual). True once the server has confirmed it.
    bool setMode(const std::string& mode, double seconds = 0.0);
    // The "answer" mode that answers every fetch with `body`.
    static std::string answerMode(const std::string& body) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string mode = body.empty() ? "answer" : "answer ";
        for (const unsigned char byte : body) {
            mode += kHex[byte >> 4];
            mode += kHex[byte & 0xF];
        }
        return mode;
    }

    // Kills the server with SIGKILL and reaps it, as a crash of the backend would end it: transfers
    // under way break off and later ones find nothing listening on its port.
    void kill();

    // A free port of 127.0.0.1 on which nothing listens (for an unreachable server).
    static int closedPort();
    // A socket listening on a free port of 127.0.0.1, with room for `backlog` connections not yet
    // accepted, and that port in `port`; -1 and port 0 when none can be made. The caller closes it.
    static int listenOnFreePort(int backlog, int& port);

  private:
    bool readLine(std::string& line, int timeoutMs);

    pid_t pid_ = -1;
    int toServer_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
    bool tls_ = false;
};

}  // namespace MakoTest
