#include "platform/dos/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/own_files.h"

extern char** environ;

namespace pc {

namespace {

bool is_executable(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string find_program(std::string_view name, const std::string& program_dir, std::string_view search_path)
{
    if (!program_dir.empty() && is_executable(program_dir + std::string(name)))
        return program_dir + std::string(name);
    while (!search_path.empty()) {
        const std::size_t colon = search_path.find(':');
        const std::string_view dir = search_path.substr(0, colon);
        search_path = colon == std::string_view::npos ? std::string_view{} : search_path.substr(colon + 1);
        if (dir.empty() || dir.front() != '/')
            continue;
        std::string path(dir);
        if (path.back() != '/')
            path += '/';
        path += name;
        if (is_executable(path))
            return path;
    }
    return {};
}

RunResult run_redirected(std::string_view name, const char* output)
{
    const int fd = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return RunResult::no_output;
    const char* path_env = std::getenv("PATH");
    const std::string path = find_program(name, dos::own_folders().programs, path_env ? path_env : "");
    bool started = false;
    if (!path.empty()) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
        std::string arg0(name);
        char* argv[] = {arg0.data(), nullptr};
        pid_t child = 0;
        started = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (started) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ::close(fd);
    return started ? RunResult::ran : RunResult::not_started;
}

}  // namespace pc
