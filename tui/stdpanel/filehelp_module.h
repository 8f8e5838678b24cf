// The name the file prompt's assertions give.
#pragma once

constexpr const char* filehelp_module = "..\\STDPANEL\\C\\FILEHELP";
