// BIOS codes of text typed on the main keyboard, for scripted key lists.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace fake {

// The code the main key of c sends (scan code of the US layout, character).
inline std::uint16_t key_of(char c)
{
    static constexpr std::string_view rows[] = {"1234567890-=", "qwertyuiop", "asdfghjkl;'", "zxcvbnm,./"};
    static constexpr std::string_view shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP", "ASDFGHJKL:\"", "ZXCVBNM<>?"};
    static constexpr int first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    unsigned scan = c == ' ' ? 0x39 : 0;
    for (int r = 0; r < 4; ++r) {
        const auto plain = rows[r].find(c), shift = shifted[r].find(c);
        if (plain != std::string_view::npos)
            scan = first_scan[r] + unsigned(plain);
        else if (shift != std::string_view::npos)
            scan = first_scan[r] + unsigned(shift);
    }
    return std::uint16_t(scan << 8 | std::uint8_t(c));
}

// Key lists from pieces: typed text and single codes, in order.
struct Keys {
    std::vector<std::uint16_t> codes;

    Keys& type(std::string_view text)
    {
        for (char c : text)
            codes.push_back(key_of(c));
        return *this;
    }
    Keys& press(std::initializer_list<std::uint16_t> keys)
    {
        codes.insert(codes.end(), keys);
        return *this;
    }
};

}  // namespace fake
