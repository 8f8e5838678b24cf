// A printer port that records what the bus code does with it, for tests
// at the level of single line changes. Every data-register write becomes a
// token of the two bus lines as the writer drives them, SCL then SDA, H for
// released and L for pulled low ("HL": SCL high, SDA low); every status read
// becomes "r". SDA reads give the queued levels, then high.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/parport/parport.h"

namespace radio_test {

class LineRecorder : public pc::PrinterPort {
public:
    std::uint8_t data = 0;             // the data register
    std::vector<std::uint8_t> writes;  // every value written to it
    std::string trace;                 // tokens, space separated
    std::deque<bool> sda;              // levels for the next status reads
    int claims = 0, releases = 0;

    std::string claim() override
    {
        ++claims;
        return "";
    }
    void release() override { ++releases; }
    std::string radio_name() const override { return ""; }

    // The trace so far, and a fresh start for the next step.
    std::string take()
    {
        std::string t = trace;
        trace.clear();
        writes.clear();
        return t;
    }

protected:
    std::uint8_t read_register(int offset) override
    {
        if (offset == 0)
            return data;
        add("r");
        bool high = true;
        if (!sda.empty()) {
            high = sda.front();
            sda.pop_front();
        }
        return high ? 0xFF : 0x7F;
    }
    void write_register(int offset, std::uint8_t value) override
    {
        if (offset != 0)
            return;
        data = value;
        writes.push_back(value);
        add(std::string(1, value & 0x01 ? 'L' : 'H') + (value & 0x02 ? 'L' : 'H'));
    }

private:
    void add(const std::string& token)
    {
        if (!trace.empty())
            trace += ' ';
        trace += token;
    }
};

// Puts a recorder behind LPTn at its standard address; the port bus owns it.
inline LineRecorder& install_recorder(int lpt = 1)
{
    auto recorder = std::make_unique<LineRecorder>();
    LineRecorder& r = *recorder;
    pc::install_printer_port(lpt, pc::standard_printer_base(lpt), std::move(recorder));
    return r;
}

}  // namespace radio_test
