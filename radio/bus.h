// The two-wire bus of the radio's 24Cxx EEPROM, driven one line change at a
// time with a half-step pause, delay1(delay_time), after most of them.
// Between transfers the bus rests with SCL held low and SDA released; every
// sequence here starts and ends with SCL low. The namespace keeps clock
// apart from the C library's.
#pragma once
#include <cstdint>

namespace bus {

// SDA falls while SCL is high. Leaves SDA low.
void start();
// SDA rises while SCL is high. Leaves SDA released: the bus at rest.
void stop();
// One pulse on SCL.
void clock();
// The acknowledge clock with SDA released: 1 when the receiver pulled SDA
// low (acknowledged), 0 when it stayed high.
int isack();
// SCL released and XWR off, the radio powered, then a STOP.
void init();
// Most significant bit first; SDA keeps the level of bit 0.
void send_byte(std::uint8_t byte);
// Most significant bit first, each bit sampled while SCL is still low.
// Expects SDA released, as every acknowledge leaves it.
std::uint8_t get_byte();
// The master's acknowledge after a received byte, asking for the next one:
// SDA low for the ninth clock, then released for the EEPROM's next bit.
void ack();

}  // namespace bus
