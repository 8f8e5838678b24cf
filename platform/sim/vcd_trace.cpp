#include "platform/sim/vcd_trace.h"

namespace pc::sim {

namespace {

constexpr const char* signal_names[signal_count] = {"scl_drive", "sda_drive", "xwr", "power", "scl", "sda"};

// Identifier codes a to r for three writers: letters, which no reader mistakes
// for a keyword or a time.
char code(int scope, Signal signal)
{
    return char('a' + scope * signal_count + int(signal));
}

}  // namespace

VcdTrace::VcdTrace(const std::string& path, const std::vector<std::string>& scopes, std::uint64_t now_ns)
    : path_(path), scopes_(scopes), origin_ns_(now_ns)
{
    file_ = std::fopen(path.c_str(), "w");
    if (!file_)
        return;
    std::fputs("$version chanprog simulated UDL-4 writer $end\n$timescale 1ns $end\n", file_);
    for (std::size_t s = 0; s < scopes.size(); ++s) {
        std::fprintf(file_, "$scope module %s $end\n", scopes[s].c_str());
        for (int i = 0; i < signal_count; ++i)
            std::fprintf(file_, "$var wire 1 %c %s $end\n", code(int(s), Signal(i)), signal_names[i]);
        std::fputs("$upscope $end\n", file_);
    }
    std::fputs("$enddefinitions $end\n#0\n$dumpvars\n", file_);
    for (std::size_t s = 0; s < scopes.size(); ++s)
        for (int i = 0; i < signal_count; ++i)
            std::fprintf(file_, "x%c\n", code(int(s), Signal(i)));
    std::fputs("$end\n", file_);
    std::fflush(file_);  // a run cut short still leaves a readable file
}

VcdTrace::~VcdTrace()
{
    if (file_)
        std::fclose(file_);
}

void VcdTrace::change(int scope, Signal signal, bool level, std::uint64_t now_ns)
{
    if (!file_)
        return;
    // A clock that steps back is held: VCD times only grow.
    std::uint64_t t = now_ns > origin_ns_ ? now_ns - origin_ns_ : 0;
    if (t > written_ns_) {
        std::fprintf(file_, "#%llu\n", static_cast<unsigned long long>(t));
        written_ns_ = t;
    }
    std::fprintf(file_, "%c%c\n", level ? '1' : '0', code(scope, signal));
}

void VcdTrace::comment(std::string_view text)
{
    if (file_)
        std::fprintf(file_, "$comment %.*s $end\n", int(text.size()), text.data());
}

void VcdTrace::flush()
{
    if (file_)
        std::fflush(file_);
}

}  // namespace pc::sim
