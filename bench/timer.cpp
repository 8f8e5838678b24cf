/*
 * Counts 10 ms ticks by pointing one of three timer sources at a routine that adds to tick_count.
 * timer_start settles timer_mode if it is undecided, clears the count and hooks that source;
 * timer_stop picks the matching undo from the same timer_mode, so the mode must stay put in
 * between. place_tick_routines has to come first, because the vectors lead to the addresses it
 * fills. In IBM mode timer_counts adds the position within the current tick.
 */
#include "bench/timer.h"

#include <algorithm>

#include "platform/dos/machine.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/memory.h"
#include "platform/pc/ports.h"

namespace bench {

std::atomic<std::uint32_t> tick_count{0};
std::int16_t timer_mode = mode_undecided;
pc::FarAddr saved_vector;
std::uint16_t divisor = 0;
std::atomic<std::uint16_t> carry_accumulator{0};
std::uint8_t timer_handle = 0;

namespace {

constexpr std::uint8_t timer_vector = 0x08;
constexpr std::uint8_t counter0_mode3 = 0x36;      // counter 0, low then high byte, square wave
constexpr std::uint8_t read_back_counter0 = 0xC2;  // 8254: latch counter 0's count and status
constexpr std::uint8_t status_output = 0x80;
constexpr std::uint8_t end_of_interrupt = 0x20;
constexpr std::uint8_t timer_line = 0x01;  // mask bit of the timer interrupt

constexpr std::uint16_t pc98_counter = 0x71, pc98_control = 0x77, pc98_mask = 0x02, pc98_command = 0x00;
constexpr std::uint16_t ibm_counter = 0x40, ibm_control = 0x43, ibm_command = 0x20;
constexpr std::uint16_t pc98_clock_flags = 0x0501;  // segment 0000h; bit 7: 1.9968 MHz timer clock

constexpr pc::FarAddr pc98_tick_address{pc::program_segment, pc98_tick_offset};
constexpr pc::FarAddr ibm_tick_address{pc::program_segment, ibm_tick_offset};
constexpr pc::FarAddr int97_tick_address{pc::program_segment, int97_tick_offset};

void pc98_tick()
{
    tick_count.fetch_add(1, std::memory_order_relaxed);
    pc::outportb(pc98_command, end_of_interrupt);
}

void ibm_tick()
{
    tick_count.fetch_add(1, std::memory_order_relaxed);
    // The BIOS must still see its own rate of one tick per 65536 clock counts. With divisor 11932
    // the sum is 59660 after five ticks and 71592 on the sixth, so that one goes on to the BIOS
    // and 6056 is carried over.
    const std::uint32_t sum = std::uint32_t(carry_accumulator.load(std::memory_order_relaxed)) + divisor;
    carry_accumulator.store(std::uint16_t(sum), std::memory_order_relaxed);
    if (sum > 0xFFFF)
        pc::jump_after(saved_vector);  // the BIOS keeps its time of day and acknowledges
    else
        pc::outportb(ibm_command, end_of_interrupt);
}

// Placed with a far return, as a routine the service calls and not an interrupt handler, so it
// sends no end of interrupt.
void int97_tick()
{
    tick_count.fetch_add(1, std::memory_order_relaxed);
}

void write_counter(std::uint16_t port, std::uint16_t count)
{
    pc::outportb(port, std::uint8_t(count));
    pc::outportb(port, std::uint8_t(count >> 8));
}

void pc98_start()
{
    const pc::FarAddr current = pc::get_vector(timer_vector);
    // Already hooked: saving again would put our own address in saved_vector, and the stop would
    // then restore that.
    if (current.offset == pc98_tick_address.offset)
        return;
    saved_vector = current;
    pc::set_vector(timer_vector, pc98_tick_address);
    pc::outportb(pc98_control, counter0_mode3);
    // Either divisor gives 100 Hz: 1996800 / 19968 or 2457600 / 24576.
    divisor = (pc::peekb(0, pc98_clock_flags) & 0x80) ? 19968 : 24576;
    // The real bus wants a pause between the two bytes; the emulated one does not.
    write_counter(pc98_counter, divisor);
    // The mask is read, changed and written back with interrupts off, so no handler can alter it
    // halfway. Clearing the bit lets the timer line through.
    pc::disable();
    pc::outportb(pc98_mask, pc::inportb(pc98_mask) & std::uint8_t(~timer_line));
    pc::enable();
}

void pc98_stop()
{
    // The line is masked before the old vector returns, so that vector gets no ticks at our rate.
    pc::disable();
    pc::outportb(pc98_mask, pc::inportb(pc98_mask) | timer_line);
    pc::set_vector(timer_vector, saved_vector);
    pc::enable();
}

void ibm_start()
{
    const pc::FarAddr current = pc::get_vector(timer_vector);
    if (current.offset == ibm_tick_address.offset)
        return;
    saved_vector = current;
    carry_accumulator = 0;
    // No tick may arrive between the new vector and the new divisor, since ibm_tick adds divisor
    // to the carry.
    pc::disable();
    pc::set_vector(timer_vector, ibm_tick_address);
    pc::outportb(ibm_control, counter0_mode3);
    divisor = 11932;  // 1193182 Hz / 11932: 100 Hz
    write_counter(ibm_counter, divisor);
    pc::enable();
}

void ibm_stop()
{
    pc::disable();
    pc::set_vector(timer_vector, saved_vector);
    pc::outportb(ibm_control, counter0_mode3);
    write_counter(ibm_counter, 0);  // 65536: the BIOS rate
    pc::enable();
}

void int97_start()
{
    // The second and third words are the far address of int97_tick, offset first.
    const std::uint16_t block[5] = {0, int97_tick_address.offset, int97_tick_address.segment, 0, 1};
    for (int i = 0; i < 5; ++i)
        pc::pokew(pc::program_segment, std::uint16_t(request_block_offset + 2 * i), block[i]);
    pc::Regs r;
    r.ax = 0x0000;
    r.es = pc::program_segment;
    r.di = request_block_offset;
    pc::int86(0x97, r);
    // The handle comes back in AL; int97_stop passes it in the low byte, under 01h in AH.
    timer_handle = std::uint8_t(r.ax);
}

void int97_stop()
{
    pc::Regs r;
    r.ax = std::uint16_t(0x0100 | timer_handle);
    pc::int86(0x97, r);
}

}  // namespace

void place_tick_routines()
{
    pc::place_routine(pc98_tick_address, pc98_tick, pc::Return::interrupt);
    pc::place_routine(ibm_tick_address, ibm_tick, pc::Return::interrupt);
    pc::place_routine(int97_tick_address, int97_tick, pc::Return::far);
}

void timer_start()
{
    if (timer_mode == mode_undecided) {
        pc::Regs r;
        r.ax = 0x0F00;
        pc::int86(0x10, r);
        // Video function 0Fh returns the column count in AH. Any count but 80 or 40 is taken to
        // mean a PC-98.
        const int columns = r.ax >> 8;
        timer_mode = columns == 80 || columns == 40 ? mode_ibm : mode_pc98;
    }
    tick_count = 0;
    if (timer_mode == mode_pc98)
        pc98_start();
    else if (timer_mode == mode_ibm)
        ibm_start();
    else
        int97_start();
}

std::optional<std::uint64_t> timer_counts()
{
    if (timer_mode != mode_ibm)
        return std::nullopt;
    // With interrupts off, tick_count cannot move between reading the counter and reading the
    // ticks.
    pc::disable();
    pc::outportb(ibm_control, read_back_counter0);
    // One command latches both values, and the port then yields them in fixed order: status, low
    // byte, high byte.
    const std::uint8_t status = pc::inportb(ibm_counter);
    const std::uint8_t low = pc::inportb(ibm_counter);
    const std::uint32_t count = low | pc::inportb(ibm_counter) << 8;
    const std::uint32_t ticks = tick_count;
    pc::enable();
    // Mode 3 counts each half of the period down by two; the output is high
    // in the first half, and its rising edge is the tick.
    const std::uint32_t left = count == 0 ? 65536u : count;
    // With divisor 11932 and count 6000, into_half is 2966; with the output low, the first half's
    // 5966 is added, giving 8932. The min keeps a count above the divisor from wrapping below
    // zero.
    const std::uint32_t into_half = (divisor - std::min(left, std::uint32_t(divisor))) / 2;
    const std::uint32_t into = (status & status_output) ? into_half : (divisor + 1) / 2 + into_half;
    return std::uint64_t(ticks) * divisor + into;
}

void timer_stop()
{
    if (timer_mode == mode_pc98)
        pc98_stop();
    else if (timer_mode == mode_ibm)
        ibm_stop();
    else
        int97_stop();
    saved_vector = {};
}

}  // namespace bench
