/*
 * Simulates the writer behind a printer port: register writes become line movements, and status
 * reads return the sensed SDA level. write_register passes each change to lines_changed, which
 * decides whether the radio is on the bus and moves the bus front. The front calls back into the
 * bus_ methods, which work on the EEPROM record, and bus_stop sends each stored page to the image
 * file. A claim must come first, as it loads the memory and lets the radio onto the bus; release
 * takes it off and closes the file.
 */
#include "platform/sim/writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/pc/machine.h"

namespace pc::sim {

namespace {

constexpr std::uint8_t scl_drive = 0x01, sda_drive = 0x02, xwr_line = 0x04, power_line = 0x08;
constexpr std::uint8_t sda_sense = 0x80;
// The status inputs the writer leaves unconnected read high.
constexpr std::uint8_t status_idle = 0x7F;

}  // namespace

Writer::Writer(WriterOptions options) : options_(std::move(options))
{
    image_.path = options_.image_path;
    eeprom_.write_cycle_min_ns = options_.write_cycle_min_ns;
    eeprom_.write_cycle_max_ns = options_.write_cycle_max_ns;
}

Writer::~Writer()
{
    close_image(image_);
}

std::string Writer::radio_name() const
{
    if (options_.image_path.empty())
        return "";
    std::error_code ignored;
    // Made absolute with links resolved, so that different spellings of one path give the same
    // name. The weak form also accepts a file that does not exist yet.
    const std::filesystem::path image = std::filesystem::absolute(options_.image_path, ignored);
    return "sim:" + std::filesystem::weakly_canonical(image, ignored).string();
}

void Writer::next_radio()
{
    if (options_.next_images.empty() || claimed_)
        return;
    close_image(image_);
    // A new radio: its EEPROM starts idle, with no write cycle under way.
    eeprom_ = Eeprom24c16{};
    // The fresh record carries the default cycle times, so the configured ones must be set again.
    eeprom_.write_cycle_min_ns = options_.write_cycle_min_ns;
    eeprom_.write_cycle_max_ns = options_.write_cycle_max_ns;
    // With two further images, the first two calls take them in turn and the third leaves the
    // writer without a radio.
    if (next_image_ < options_.next_images.size()) {
        options_.image_path = options_.next_images[next_image_++];
    } else {
        options_.image_path.clear();
        options_.radio = false;
    }
    image_.path = options_.image_path;
}

std::uint64_t Writer::now() const
{
    return machine().clock->now_ns();
}

bool Writer::scl_level() const
{
    return (data_ & scl_drive) == 0;
}

bool Writer::sda_level() const
{
    // Either side can hold the line low, so it is high only when both let go. The EEPROM's pull
    // counts only while it is on the bus.
    return (data_ & sda_drive) == 0 && !(on_bus_ && front_.pull_sda);
}

bool Writer::sensed_sda()
{
    switch (faults.sense) {
    case Faults::Sense::bus: break;
    case Faults::Sense::stuck_low: return false;
    case Faults::Sense::stuck_high: return true;
    // Each status read advances the sequence. Bit 16 is used because the lowest bits of such a
    // generator repeat after very few steps.
    case Faults::Sense::floating: float_draw_ = float_draw_ * 1103515245u + 12345u; return (float_draw_ >> 16) & 1;
    }
    return sda_level();
}

std::string Writer::claim()
{
    if (trace_ && !trace_->ok())
        return path_message("Cannot Write The Trace ", trace_->path());
    if (!image_error_.empty())
        return std::exchange(image_error_, std::string());
    if (options_.radio) {
        std::string error = open_image(image_, options_.blank_channels, eeprom_.memory);
        if (!error.empty())
            return error;
    }
    claimed_ = true;
    // The register may already have power and XWR on from before the claim. Passing the present
    // state as the old one makes lines_changed review the connection without a register change.
    lines_changed(data_, scl_level(), sda_level());
    return "";
}

void Writer::release()
{
    // Sampled while the EEPROM may still be pulling SDA: taking it off can let the line rise, and
    // the trace must show that. The image is closed only after the radio has left the bus.
    bool scl = scl_level(), sda = sda_level();
    claimed_ = false;
    lines_changed(data_, scl, sda);
    close_image(image_);
    if (trace_) {
        if (options_.check_timing)
            trace_->comment(trace_->scope_name(scope_) + " bus timing since start\n" + timing_report(timing_));
        trace_->flush();
    }
}

void Writer::trace_to(std::shared_ptr<VcdTrace> trace, int scope)
{
    trace_ = std::move(trace);
    scope_ = scope;
    trace_lines(scl_drive | sda_drive | xwr_line | power_line, true, true);
}

void Writer::trace_lines(std::uint8_t changed, bool scl_changed, bool sda_changed)
{
    // The drive signals record register bits and the last two record bus levels, so they run
    // opposite: with D0 set, scl_drive is 1 and scl is 0. The caller must have set trace_.
    std::uint64_t t = now();
    if (changed & scl_drive)
        trace_->change(scope_, Signal::scl_drive, data_ & scl_drive, t);
    if (changed & sda_drive)
        trace_->change(scope_, Signal::sda_drive, data_ & sda_drive, t);
    if (changed & xwr_line)
        trace_->change(scope_, Signal::xwr, data_ & xwr_line, t);
    if (changed & power_line)
        trace_->change(scope_, Signal::power, data_ & power_line, t);
    if (scl_changed)
        trace_->change(scope_, Signal::scl, scl_level(), t);
    if (sda_changed)
        trace_->change(scope_, Signal::sda, sda_level(), t);
}

std::uint8_t Writer::read_register(int offset)
{
    switch (offset) {
    case 0: return data_;
    // Gives FFh for a high SDA and 7Fh for a low one.
    case 1: return std::uint8_t(status_idle | (sensed_sda() ? sda_sense : 0));
    default: return 0xFF;
    }
}

void Writer::write_register(int offset, std::uint8_t value)
{
    if (offset != 0)
        return;  // the status register is read-only
    std::uint8_t old = data_;
    // The levels are worked out from data_, so the old ones must be taken before it changes.
    bool scl = scl_level(), sda = sda_level();
    data_ = value;
    lines_changed(old, scl, sda);
}

void Writer::set_on_bus(bool on)
{
    if (on == on_bus_)
        return;
    on_bus_ = on;
    if (!on) {
        eeprom_start(eeprom_);  // as at a START: a write that no STOP ended is dropped
        front_connect(front_, true, true);
        return;
    }
    front_connect(front_, scl_level(), sda_level());
    if (options_.check_timing)
        timing_connect(timing_, scl_level(), sda_level());
}

void Writer::lines_changed(std::uint8_t old_data, bool old_scl, bool old_sda)
{
    bool power = data_ & power_line;
    // Acts only as power goes from on to off, whether or not the port is claimed.
    if (powered_ && !power)
        eeprom_power_off(eeprom_);
    powered_ = power;
    // Evaluated afresh at each call, because the front's callbacks below can set image_error_ and
    // the disconnect fault can set unplugged_.
    auto reachable = [&] {
        return power && (data_ & xwr_line) && claimed_ && options_.radio && !unplugged_ && image_error_.empty();
    };
    if (!reachable())
        set_on_bus(false);  // it comes off before the lines move
    if (on_bus_) {
        // When one write moves both lines, the clock goes first. From 00h to 03h, SCL falls before
        // SDA, so the data line falls with the clock already low, which on I2C is no START.
        front_scl(front_, *this, scl_level());
        front_sda(front_, *this, sda_level());  // SDA as the master left it and the EEPROM answers
        if (faults.disconnect_at_bits && front_.bits >= *faults.disconnect_at_bits)
            unplugged_ = true;
        if (!reachable())
            set_on_bus(false);
    } else if (reachable()) {
        set_on_bus(true);
    }

    // Read again because the EEPROM can take or let go of SDA in the steps above, changing the
    // level without any change in the register.
    bool scl = scl_level(), sda = sda_level();
    if (on_bus_ && options_.check_timing && (scl != old_scl || sda != old_sda))
        timing_lines(timing_, scl, sda, now());
    if (!trace_)
        return;
    // Keeps just the bits that differ: 0Ch to 0Dh leaves 01h, so only scl_drive is traced.
    std::uint8_t changed = old_data ^ data_;
    if (changed || scl != old_scl || sda != old_sda)
        trace_lines(changed, scl != old_scl, sda != old_sda);
}

void Writer::bus_start()
{
    if (options_.check_timing)
        timing_after_device_byte(timing_, false);
    eeprom_start(eeprom_);
}

void Writer::bus_stop()
{
    if (options_.check_timing)
        timing_after_device_byte(timing_, true);
    std::uint64_t t = now();
    std::optional<std::uint16_t> page = eeprom_stop(eeprom_, t);
    // No data arrived, as after a read or a write that sent just the word address, so there is
    // nothing to save.
    if (!page)
        return;
    if (options_.check_timing)
        timing_write_cycle(timing_, t);
    // Straight to the file, so that a program stopped at any point loses nothing the radio holds.
    errno = 0;
    // EEPROM addresses are also file offsets, so the whole 16-byte page goes to its own place in
    // the image.
    if (!save_image(image_, *page, &eeprom_.memory[*page], eeprom_page)) {
        // A non-empty image_error_ makes reachable() false, so lines_changed takes the radio off
        // the bus as soon as the front returns.
        image_error_ = path_message("Cannot Write Radio Image ", image_.path,
                                    std::string(" (") + std::strerror(errno ? errno : EIO) + ")");
        // The radio comes off, so the read-back fails: no write counts as done that the file lacks.
    }
}

bool Writer::bus_select(std::uint8_t device_byte)
{
    // Device bytes, word addresses and data bytes share one count, which rises for refused bytes
    // too. In a first write the device byte is 1, the word address 2 and the first data byte 3.
    if (faults.refuse_received.count(++received_))
        return false;
    std::uint64_t t = now();
    if (options_.check_timing && (device_byte & 0xF0) == 0xA0)
        timing_device_byte(timing_, eeprom_busy(eeprom_, t));
    return eeprom_select(eeprom_, device_byte, t);
}

bool Writer::bus_receive(std::uint8_t byte)
{
    if (options_.check_timing)
        timing_after_device_byte(timing_, false);
    // Refused before eeprom_receive sees the byte, so the pointer and write_count stay where they
    // were.
    if (faults.refuse_received.count(++received_))
        return false;
    return eeprom_receive(eeprom_, byte);
}

std::uint8_t Writer::bus_send()
{
    if (options_.check_timing)
        timing_after_device_byte(timing_, false);
    std::uint8_t byte = eeprom_send(eeprom_);
    // Only the byte on its way out is inverted, 5Ah becoming A5h; the memory keeps its value and
    // the pointer has already moved on.
    if (faults.corrupt_sent.count(++sent_))
        byte = std::uint8_t(~byte);
    return byte;
}

}  // namespace pc::sim
