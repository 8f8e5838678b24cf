// A value change dump (VCD, nanosecond timescale) of simulated writers'
// lines, readable by GTKWave and replayable against another EEPROM model.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pc::sim {

// The lines of one writer, in the order they are declared.
enum class Signal { scl_drive, sda_drive, xwr, power, scl, sda };
constexpr int signal_count = 6;

class VcdTrace {
public:
    // One scope per writer, named for its port. Returns with ok() false when
    // the file cannot be made.
    VcdTrace(const std::string& path, const std::vector<std::string>& scopes, std::uint64_t now_ns);
    ~VcdTrace();
    VcdTrace(const VcdTrace&) = delete;
    VcdTrace& operator=(const VcdTrace&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& scope_name(int scope) const { return scopes_[std::size_t(scope)]; }
    void change(int scope, Signal signal, bool level, std::uint64_t now_ns);
    void comment(std::string_view text);
    void flush();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::vector<std::string> scopes_;
    std::uint64_t origin_ns_;
    std::uint64_t written_ns_ = 0;  // time of the last #time line
};

}  // namespace pc::sim
