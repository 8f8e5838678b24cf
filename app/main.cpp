#include "app/startup.h"
#include "platform/dos_path.h"
#include "platform/host_boot.h"

int main(int argc, char** argv)
{
    pc::boot_host();
    run_chanprog(argc, argv, dos::program_path().c_str());
    return 0;
}
