// Hubrin: the roofing design and take-off program.
#include "app/ProgrammStart.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv);
}
