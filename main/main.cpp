/*
 * Hands the command line to runApplication, whose result becomes the exit code.
 */
#include "main/Program.h"

int main(int argc, char** argv)
{
    return zorvel::runApplication(argc, argv);
}
