// Runs the built engine as a child process with pipes, for end-to-end
// tests: write a session to its standard input, collect standard output
// and standard error separately. Every wait has a timeout, so a hanging
// engine fails the test instead of blocking it; the child is then killed.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#ifndef QUARNEL_PROGRAM
#define QUARNEL_PROGRAM "quarnel"
#endif

// The lines of a text without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct EngineResult {
    std::string out;
    std::string err;
    int exit_code = -1;     // exit status, -1 when killed or not ended
    bool timed_out = false;

    std::vector<std::string> out_lines() const { return lines_of(out); }
    std::vector<std::string> err_lines() const { return lines_of(err); }
};

class EngineProcess {
public:
    // Starts the program with the given arguments, in working_directory
    // when it is not empty.
    explicit EngineProcess(const std::vector<std::string>& arguments = {},
                           const std::string& working_directory = "",
                           const std::string& program = QUARNEL_PROGRAM) {
        signal(SIGPIPE, SIG_IGN);
        int in_pipe[2], out_pipe[2], err_pipe[2];
        if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in_pipe[0], 0);
            dup2(out_pipe[1], 1);
            dup2(err_pipe[1], 2);
            for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
            if (!working_directory.empty() && chdir(working_directory.c_str()) != 0) _exit(127);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(in_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        in_ = in_pipe[1];
        out_ = out_pipe[0];
        err_ = err_pipe[0];
        fcntl(in_, F_SETFL, O_NONBLOCK);
        fcntl(out_, F_SETFL, O_NONBLOCK);
        fcntl(err_, F_SETFL, O_NONBLOCK);
    }

    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    ~EngineProcess() {
        kill_child();
        close_fd(in_);
        close_fd(out_);
        close_fd(err_);
    }

    bool started() const { return pid_ > 0; }
    // The child's process id while it runs, -1 once it has been reaped.
    pid_t pid() const { return pid_; }

    // Queues text for the engine's standard input (written while waiting).
    void send(const std::string& text) { pending_ += text; }

    // Waits until a complete output line starting with prefix has arrived
    // after the lines already consumed by earlier waits. Returns false on
    // timeout or end of output.
    bool wait_for_line(const std::string& prefix, int timeout_ms = 5000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            std::size_t end;
            while ((end = result_.out.find('\n', scan_)) != std::string::npos) {
                std::string line = result_.out.substr(scan_, end - scan_);
                scan_ = end + 1;
                if (line.compare(0, prefix.size(), prefix) == 0) return true;
            }
            if (out_ < 0 || !pump(deadline)) return false;
        }
    }

    // Closes standard input after the queued text is written and waits for
    // the engine to end; kills it after the timeout.
    EngineResult finish(int timeout_ms = 5000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        close_input_ = true;
        while (out_ >= 0 || err_ >= 0)
            if (!pump(deadline)) break;
        if (out_ >= 0 || err_ >= 0) {
            result_.timed_out = true;
            kill_child();
            return result_;
        }
        // Output is closed; the process ends right after.
        for (;;) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                result_.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                result_.timed_out = true;
                kill_child();
                break;
            }
            usleep(1000);
        }
        return result_;
    }

    const EngineResult& so_far() const { return result_; }

private:
    // One round of writing and reading; false when the deadline has passed.
    bool pump(std::chrono::steady_clock::time_point deadline) {
        if (in_ >= 0 && pending_.empty() && close_input_) close_fd(in_);
        pollfd fds[3];
        int n = 0;
        int in_slot = -1, out_slot = -1, err_slot = -1;
        if (in_ >= 0 && !pending_.empty()) { in_slot = n; fds[n++] = {in_, POLLOUT, 0}; }
        if (out_ >= 0) { out_slot = n; fds[n++] = {out_, POLLIN, 0}; }
        if (err_ >= 0) { err_slot = n; fds[n++] = {err_, POLLIN, 0}; }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        if (n == 0) return true;
        int wait_ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1;
        if (poll(fds, n, wait_ms) < 0) return false;
        if (in_slot >= 0 && (fds[in_slot].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t written = write(in_, pending_.data(), pending_.size());
            if (written > 0) pending_.erase(0, std::size_t(written));
            else if (written < 0 && errno != EAGAIN) { pending_.clear(); close_fd(in_); }
        }
        if (out_slot >= 0 && fds[out_slot].revents) drain(out_, result_.out);
        if (err_slot >= 0 && fds[err_slot].revents) drain(err_, result_.err);
        return true;
    }

    static void drain(int& fd, std::string& into) {
        char buffer[4096];
        for (;;) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) { into.append(buffer, std::size_t(got)); continue; }
            if (got == 0 || errno != EAGAIN) close_fd(fd);
            return;
        }
    }

    static void close_fd(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    void kill_child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string pending_;
    bool close_input_ = false;
    std::size_t scan_ = 0;
    EngineResult result_;
};

// Runs one whole session: the input is written, standard input closed, and
// everything the engine prints is collected.
inline EngineResult run_engine(const std::string& input, const std::vector<std::string>& arguments = {},
                               const std::string& working_directory = "", int timeout_ms = 5000) {
    EngineProcess engine(arguments, working_directory);
    engine.send(input);
    return engine.finish(timeout_ms);
}
