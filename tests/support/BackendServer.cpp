// The live local backend for tests: fork/exec of tools/backend_server.py. Test thread only.
#include "tests/support/BackendServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace MakoTest {

namespace {

// Generous: the interpreter's start alone takes seconds on a machine busy with builds and other
// tests. A server that exits instead of starting is seen at once, by the end of its output.
constexpr int kStartTimeoutMs = 60000;
// How long setMode waits for the server to confirm a mode with its "ok" line.
constexpr int kReplyTimeoutMs = 30000;

}  // namespace

// The server's first output line must be "port N". That line, not the process start, decides
// running(); port_ stays 0 on any failure.
BackendServer::BackendServer(const std::string& appId, const std::string& appKey,
                             const std::string& tlsCert)
    : tls_(!tlsCert.empty()) {
    // A write to a server that already died must fail, not kill the test program.
    signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2];
    // O_CLOEXEC keeps these pipe ends out of the server. The dup2 copies onto stdin and stdout
    // lose the flag, so only those two ends survive exec.
    if (pipe2(in, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    const std::string script = std::string(MAKO_SOURCE_DIR) + "/tools/backend_server.py";
    std::vector<std::string> args = {MAKO_PYTHON, script, "--app-id", appId, "--app-key", appKey};
    if (tls_) {
        args.insert(args.end(), {"--tls-cert", tlsCert});
    }
    // The pointers point into args, which must stay alive and unchanged until execv.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls until exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execv(MAKO_PYTHON, argv.data());
        // If exec fails, the exit closes the child's output pipe. The parent's readLine then
        // fails, and waitpid reports the exit.
        _exit(127);
    }
    // The parent must drop the child's ends. If it kept out[1] open, a dead server would never
    // produce end of file, and readLine would wait out its whole timeout.
    close(in[0]);
    close(out[1]);
    toServer_ = in[1];
    fromServer_ = out[0];
    std::string line;
    // For example, "port 43210" is parsed from offset 5, after "port ", and gives port_ 43210.
    if (pid_ > 0 && readLine(line, kStartTimeoutMs) && line.rfind("port ", 0) == 0) {
        port_ = std::atoi(line.c_str() + 5);
    } else if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        std::fprintf(stderr, "[BackendServer] the local backend exited before it was ready\n");
    } else {
        std::fprintf(stderr, "[BackendServer] the local backend did not start within %d s\n",
                     kStartTimeoutMs / 1000);
    }
}

BackendServer::~BackendServer() {
    if (toServer_ >= 0) {
        close(toServer_);
    }
    if (fromServer_ >= 0) {
        close(fromServer_);
    }
    if (pid_ <= 0) {
        return;
    }
    // Closing its standard input makes the server exit; give it a moment, then make sure.
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void BackendServer::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // The pipes stay open until the destructor closes them.
        pid_ = -1;
    }
}

std::string BackendServer::url() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

bool BackendServer::setMode(const std::string& mode, double seconds) {
    // For example, setMode("slow", 2.0) sends "mode slow 2.000000" and expects the reply "ok
    // slow". When seconds is 0, no number is sent.
    const std::string command =
        "mode " + mode + (seconds > 0.0 ? " " + std::to_string(seconds) : "") + "\n";
    // With SIGPIPE ignored, writing to a dead server returns an error here instead of ending the
    // program.
    if (write(toServer_, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
        return false;
    }
    std::string reply;
    return readLine(reply, kReplyTimeoutMs) && reply == "ok " + mode;
}

// Reads one byte at a time, so nothing after the newline is consumed. A single deadline covers the
// whole line, not each byte. On timeout, end of file or error it returns false, and line keeps
// whatever partial text was read.
bool BackendServer::readLine(std::string& line, int timeoutMs) {
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fromServer_, POLLIN, 0};
        // poll returns 0 on timeout and -1 on error.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char c = 0;
        if (read(fromServer_, &c, 1) != 1) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
        line += c;
    }
}

int BackendServer::closedPort() {
    int port = 0;
    // The socket is closed at once, so nothing listens on the returned port. The port is 0 when no
    // socket could be made.
    const int fd = listenOnFreePort(1, port);
    if (fd >= 0) {
        close(fd);
    }
    return port;
}

int BackendServer::listenOnFreePort(int backlog, int& port) {
    port = 0;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port makes bind pick a free port, and getsockname then reads which port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace MakoTest
