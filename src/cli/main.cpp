/*
 * Passes the process's arguments to lossless::Main and returns its exit status.
 */
#include "driver.h"

int main(int argc, char** argv) { return lossless::Main(argc, argv); }
