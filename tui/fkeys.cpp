#include "tui/draw.h"
#include "tui/init.h"

namespace {

constexpr int label_width = 6;

}  // namespace

void put_fkeys(unsigned char number_attr, unsigned char label_attr, const char* label1, const char* label2,
               const char* label3, const char* label4, const char* label5, const char* label6, const char* label7,
               const char* label8, const char* label9, const char* label10)
{
    const char* labels[10] = {label1, label2, label3, label4, label5, label6, label7, label8, label9, label10};
    put_char(help_row, 0, '1', number_attr);
    int x = 1;
    for (int n = 0; n < 10; ++n) {
        if (n > 0) {
            // The number of F2..F10 carries its own leading blank; F10 shows as 0.
            put_char(help_row, x++, ' ', number_attr);
            put_char(help_row, x++, static_cast<unsigned char>('0' + (n + 1) % 10), number_attr);
        }
        // Labels are plain: a marked span would vanish into attribute 0.
        put_text_justified(help_row, x, labels[n], label_attr, 0, label_width, 1, ' ', label_attr);
        x += label_width;
    }
    put_char(help_row, x, ' ', number_attr);
}
