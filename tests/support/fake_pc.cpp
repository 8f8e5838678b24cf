/*
 * Runs the emulated PC from a Script instead of a real keyboard, mouse, screen and clock. boot()
 * creates the Script and gives the console and the clock references to it. When the program waits
 * for input, the console records the screen and hands over the next clicks or keys; sleeps, bells
 * and console text are noted in the Script for the test to read. The free functions read the live
 * text buffer, while a Snapshot keeps its own copy.
 */
#include "tests/support/fake_pc.h"

#include <deque>
#include <memory>

#include "platform/bios/video.h"

namespace fake {

namespace {

// fetch_keys() puts keys straight into the caller's queue, but holds their shift flags and the due
// clicks until the matching take_ call collects them.
class ScriptedConsole : public pc::Console {
public:
    explicit ScriptedConsole(Script& s) : s_(s) {}
    void present() override
    {
        if (s_.record_presents)
            s_.presents.push_back(snapshot_now());
    }
    void fetch_keys(std::deque<std::uint16_t>& queue, bool wait) override
    {
        if (!wait)
            return;  // polling sees only keys already typed
        // Runs before the snapshot, so that whatever the hook changes on the screen is in the
        // picture.
        if (s_.before_key)
            s_.before_key(s_.next);
        s_.snapshots.push_back(snapshot_now());
        // Clicks end the wait without using up a key. The next wait is for the same key, so the
        // hook runs again and another snapshot is added.
        if (deliver_mouse())
            return;
        // Throwing ends a test that would otherwise wait for ever.
        if (s_.next >= s_.keys.size())
            throw OutOfKeys("the program waits for key " + std::to_string(s_.next + 1) + " but the script has only " +
                            std::to_string(s_.keys.size()));
        // Counts waits that reach the keys, not keys. With typed_together = {2} and three keys,
        // the first wait gives two keys and the second gives one, the default.
        const std::size_t number = waits_++;
        const std::size_t together = number < s_.typed_together.size() ? s_.typed_together[number] : 1;
        for (std::size_t i = 0; i < together && s_.next < s_.keys.size(); ++i, ++s_.next) {
            queue.push_back(s_.keys[s_.next]);
            flags_.push_back(s_.next < s_.shift_flags.size() ? s_.shift_flags[s_.next] : 0);
        }
    }
    void take_shift_flags(std::deque<std::uint8_t>& flags) override
    {
        flags.insert(flags.end(), flags_.begin(), flags_.end());
        flags_.clear();
    }
    void take_pasted(std::deque<std::uint16_t>& pasted) override
    {
        // Pasted text arrives once, and not before a wait has got past the clicks to the keys.
        if (waits_ == 0 || paste_taken_)
            return;
        pasted.insert(pasted.end(), s_.pasted.begin(), s_.pasted.end());
        paste_taken_ = true;
    }
    void take_mouse(std::deque<pc::MouseEvent>& events) override
    {
        events.insert(events.end(), clicked_.begin(), clicked_.end());
        clicked_.clear();
    }
    void bell() override { ++s_.bells; }
    void release(bool clear) override
    {
        if (clear)
            s_.console_cleared = true;
    }
    void write_text(std::string_view text) override { s_.console_text += text; }

private:
    // The events due before the next key; whether there were any.
    bool deliver_mouse()
    {
        // The test may add events after boot(); new entries start as not delivered.
        delivered_.resize(s_.mouse.size());
        bool any = false;
        for (std::size_t i = 0; i < s_.mouse.size(); ++i) {
            // An event is due once before_key keys have been given, or when the keys have run out,
            // so one set beyond the last key still arrives.
            if (delivered_[i] || (s_.mouse[i].before_key > s_.next && s_.next < s_.keys.size()))
                continue;
            pc::MouseEvent event = s_.mouse[i].event;
            // A time of 0 stands for the present virtual time, converted from ns to ms.
            if (event.time_ms == 0)
                event.time_ms = s_.now_ns / 1000000u;
            clicked_.push_back(event);
            delivered_[i] = true;
            any = true;
        }
        return any;
    }

    Script& s_;
    std::size_t waits_ = 0;
    std::deque<std::uint8_t> flags_;  // of the keys the last fetch gave
    bool paste_taken_ = false;
    std::vector<bool> delivered_;
    std::deque<pc::MouseEvent> clicked_;
};

class VirtualClock : public pc::Clock {
public:
    explicit VirtualClock(Script& s) : s_(s) {}
    void sleep_ms(unsigned ms) override
    {
        s_.sleeps.push_back(ms);
        // Widened before multiplying: 5000 ms is 5,000,000,000 ns, too much for 32 bits.
        s_.now_ns += std::uint64_t(ms) * 1000000u;
    }
    // Each read moves time on by ns_per_read, so with a nonzero step a loop that polls the clock
    // comes to an end.
    std::uint64_t now_ns() override { return s_.now_ns += s_.ns_per_read; }
    long preemptions() override { return s_.preemptions; }

private:
    Script& s_;
};

}  // namespace

Script& boot(std::initializer_list<std::uint16_t> keys, pc::Adapter adapter)
{
    static std::unique_ptr<Script> script;
    // Destroys the Script of the boot before, so references to it must not be used after this.
    script = std::make_unique<Script>();
    script->keys = keys;
    // Throws instead of ending the process, so a halt of the program returns to the test with its
    // status.
    pc::machine().halt = [](int status) { throw Halted{status}; };
    pc::boot(std::make_unique<ScriptedConsole>(*script), std::make_unique<VirtualClock>(*script), adapter);
    return *script;
}

Snapshot snapshot_now()
{
    const std::uint8_t* b = pc::video_text_buffer();
    // 80 columns by 25 rows at 2 bytes a cell make 4000.
    return {std::vector<std::uint8_t>(b, b + 4000), pc::video_cursor_row(), pc::video_cursor_column(),
            pc::video_get_cursor_shape()};
}

std::string Snapshot::row(int y) const
{
    std::string r(80, ' ');
    for (int x = 0; x < 80; ++x)
        r[x] = char(ch(y, x));
    return r;
}

std::uint8_t Snapshot::ch(int y, int x) const
{
    // A cell is the character, then its attribute: row 1, column 2 is at 2 * 82 = 164, with the
    // attribute at 165.
    return cells[2 * (y * 80 + x)];
}
std::uint8_t Snapshot::attr(int y, int x) const
{
    return cells[2 * (y * 80 + x) + 1];
}

std::string row(int y)
{
    return text(y, 0, 80);
}

std::string text(int y, int x, int length)
{
    std::string t;
    // Runs on into the next row past column 79: text(0, 78, 4) ends with the first two characters
    // of row 1.
    for (int i = 0; i < length; ++i)
        t += char(ch(y, x + i));
    return t;
}

std::uint8_t ch(int y, int x)
{
    return pc::video_text_buffer()[2 * (y * 80 + x)];
}
std::uint8_t attr(int y, int x)
{
    return pc::video_text_buffer()[2 * (y * 80 + x) + 1];
}

}  // namespace fake
