/*
 * Puts a simulated writer on a printer port of the fake PC behind a Probe, which passes register
 * accesses on and turns the bus lines into a text record. The port is handed the probe, and the
 * probe owns the writer. RadioWriter keeps bare pointers to both, and install() renews them
 * whenever it puts a new pair on the port. The image methods work on radio.bin itself and not on
 * the simulator's memory.
 */
#include "tests/support/fake_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/parport/parport.h"

namespace fake {

// Sits on the port bus in front of the writer and decodes the bus lines
// after every change of the data register.
class RadioWriter::Probe : public pc::PrinterPort {
public:
    // at_stop is held by reference, so a callback set on the RadioWriter after construction is
    // still called, and the probe must not outlive that object.
    Probe(std::unique_ptr<pc::sim::Writer> writer, const std::function<void()>& at_stop)
        : writer_(std::move(writer)), at_stop_(at_stop)
    {
    }

    pc::sim::Writer& writer() { return *writer_; }
    std::string events;
    bool claimed = false;

    std::string claim() override
    {
        std::string message = writer_->claim();
        claimed = message.empty();
        return message;
    }
    void release() override
    {
        writer_->release();
        claimed = false;
    }
    std::string radio_name() const override { return writer_->radio_name(); }
    void next_radio() override { writer_->next_radio(); }

protected:
    std::uint8_t read_register(int offset) override { return writer_->in(std::uint16_t(base + offset)); }
    void write_register(int offset, std::uint8_t value) override
    {
        // The writer takes absolute port addresses, so its base must match the port's before base
        // + offset is used.
        writer_->base = base;
        writer_->out(std::uint16_t(base + offset), value);
        // Only the data register moves the lines. Bit 0 set means SCL low, so 0x01 gives low and
        // 0x00 high. SDA is read back from bit 7 of the register at base + 1, which is how the
        // radio's answers get into the record.
        if (offset == 0)
            sample((value & 0x01) == 0, (writer_->in(std::uint16_t(base + 1)) & 0x80) != 0);
    }

private:
    void add(const std::string& token)
    {
        if (!events.empty())
            events += ' ';
        events += token;
    }
    void sample(bool scl, bool sda)
    {
        // SDA moving while SCL stays high is no data bit: a rise is STOP, a fall START.
        if (scl && scl_ && sda != sda_) {
            add(sda ? "P" : "S");  // a bit cut short by either is dropped
            // The SCL rise that leads into a STOP or repeated START was already counted as a bit,
            // so the count restarts here.
            bits_ = 0;
            if (sda && at_stop_)
                at_stop_();
        } else if (scl && !scl_) {
            // Bits are taken on the rising edge of SCL. With eight already in, this is the ninth
            // clock, the acknowledge.
            if (bits_ == 8) {
                add(sda ? "n" : "a");
                bits_ = 0;
            } else {
                // The highest bit comes first, and older bits fall off in the cast, so byte_ needs
                // no clearing: 1, 0, 1, 0, 0, 0, 0, 0 gives A0.
                byte_ = std::uint8_t(byte_ << 1 | (sda ? 1 : 0));
                if (++bits_ == 8) {
                    char hex[3];
                    std::snprintf(hex, sizeof hex, "%02X", byte_);
                    add(hex);
                }
            }
        }
        scl_ = scl;
        sda_ = sda;
    }

    std::unique_ptr<pc::sim::Writer> writer_;
    const std::function<void()>& at_stop_;
    // Both lines start high, as on an idle bus, so the first fall of SDA is seen as a START.
    bool scl_ = true, sda_ = true;
    int bits_ = 0;
    std::uint8_t byte_ = 0;
};

RadioWriter::RadioWriter(int lpt, int channels) : lpt_(lpt), path_(dir_.path() + "/radio.bin")
{
    pc::sim::Image blank = pc::sim::blank_radio(channels);
    dir_.write("radio.bin", std::string(blank.begin(), blank.end()));
    pc::sim::WriterOptions options;
    options.image_path = path_;
    options.blank_channels = channels;
    install(options);
}

RadioWriter::~RadioWriter()
{
    // The probe refers to at_stop, so it has to leave the port before the members are destroyed.
    pc::install_printer_port(lpt_, 0, nullptr);
}

// A new probe starts unclaimed with an empty record, and faults set on the previous writer are not
// copied. Call no_radio() or then_radios() before setting faults.
void RadioWriter::install(pc::sim::WriterOptions options)
{
    auto probe = std::make_unique<Probe>(std::make_unique<pc::sim::Writer>(std::move(options)), at_stop);
    // Both pointers are taken before the move, which leaves the probe itself where it is.
    probe_ = probe.get();
    writer_ = &probe->writer();
    pc::install_printer_port(lpt_, pc::standard_printer_base(lpt_), std::move(probe));
    writer_->base = probe_->base;
}

bool RadioWriter::claimed() const
{
    return probe_->claimed;
}

const std::string& RadioWriter::bus_events() const
{
    return probe_->events;
}

void RadioWriter::clear_bus_events()
{
    probe_->events.clear();
}

std::vector<std::uint8_t> RadioWriter::image() const
{
    std::string file = dir_.read("radio.bin");
    return {file.begin(), file.end()};
}

// The range is cut at the end of the file: of 16 bytes asked for 6 before the end, 6 come back. An
// address at or past the end gives none.
std::vector<std::uint8_t> RadioWriter::bytes(std::uint16_t address, std::size_t count) const
{
    std::vector<std::uint8_t> all = image();
    if (address >= all.size())
        return {};
    auto first = all.begin() + address;
    return {first, first + std::min(count, all.size() - address)};
}

void RadioWriter::poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes)
{
    std::vector<std::uint8_t> all = image();
    if (all.size() < address + bytes.size())
        all.resize(address + bytes.size());
    // Where the file had to grow, the gap before address holds zeros.
    std::copy(bytes.begin(), bytes.end(), all.begin() + address);
    dir_.write("radio.bin", std::string(all.begin(), all.end()));
}

void RadioWriter::no_radio()
{
    pc::sim::WriterOptions options = writer_->options();
    options.radio = false;
    install(options);
}

void RadioWriter::then_radios(const std::vector<std::string>& images)
{
    pc::sim::WriterOptions options = writer_->options();
    options.next_images = images;
    install(options);
}

void RadioWriter::refuse_received(std::uint64_t n)
{
    // The fault is set by absolute count: after 10 bytes received, n = 1 refuses the 11th.
    writer_->faults.refuse_received.insert(writer_->bytes_received() + n);
}

void RadioWriter::corrupt_sent(std::uint64_t n)
{
    writer_->faults.corrupt_sent.insert(writer_->bytes_sent() + n);
}

void RadioWriter::disconnect_after(std::uint64_t bytes, std::uint64_t bits)
{
    // A byte takes nine clocks, so 2 bytes and 3 bits end 21 bits from now. A later call replaces
    // this point.
    writer_->faults.disconnect_at_bits = writer_->bits_clocked() + 9 * bytes + bits;
}

}  // namespace fake
