// Entry point of the game: parses the command line and starts the window or the headless runner.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("wagbert " WAG_VERSION);
    return 0;
}
