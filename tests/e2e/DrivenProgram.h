// The program as another program drives it: its standard input and output piped to the test,
// one command sent and its one-line answer read at a time; and the reading of the files `tree`
// and `dump` write.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "json/JToken.h"

namespace e2e {

// The program with its standard input and output piped to the test; its standard error goes to
// a file, for the failure messages.
class Driven {
  public:
    explicit Driven(const std::string& command) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands_ = fdopen(toChild[1], "w");
        replies_ = fdopen(fromChild[0], "r");
    }
    ~Driven() {
        if (pid_ > 0 && exitCode_ < -1) Finish();
    }

    bool Started() const { return pid_ > 0 && commands_ != nullptr && replies_ != nullptr; }

    // Sends one line and waits for its answer.
    std::string Ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), commands_);
        std::fflush(commands_);
        std::string reply;
        int c;
        while ((c = std::fgetc(replies_)) != EOF && c != '\n') reply += static_cast<char>(c);
        return c == EOF && reply.empty() ? "(no answer)" : reply;
    }

    // Sends one line without waiting for its answer (the program is then busy with it).
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), commands_);
        std::fflush(commands_);
    }

    // Kills it outright (SIGKILL: no quit, no save moment) and waits for it; -1.
    int Kill() {
        kill(pid_, SIGKILL);
        return Finish();
    }

    // Ends its input, reads what is left and waits for it: the exit code, -1 when killed.
    int Finish() {
        std::fclose(commands_);
        while (std::fgetc(replies_) != EOF) {
        }
        std::fclose(replies_);
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

  private:
    pid_t pid_ = -1;
    FILE* commands_ = nullptr;
    FILE* replies_ = nullptr;
    int exitCode_ = -2;
};

// The first node whose path ends with `suffix`, or an absent token.
// A file's text ("" when it cannot be read).
inline std::string ReadTextFile(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A JSON file the program wrote (`tree`, `dump`); absent when it cannot be read.
inline json::JToken ReadJsonFile(const std::string& file) {
    return json::JObject::OptParse(ReadTextFile(file));
}

inline json::JToken FindNode(const json::JToken& node, const std::string& suffix) {
    const std::string path = node["path"].AsString();
    if (path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return node;
    }
    for (const json::JToken& child : node["children"].AsArray()) {
        json::JToken found = FindNode(child, suffix);
        if (!found.IsAbsent()) return found;
    }
    return {};
}

}  // namespace e2e
