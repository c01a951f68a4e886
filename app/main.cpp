// Desktop entry point of the game.
#include <cstdio>

int main() {
    std::printf("nonogram %s\n", NONOGRAM_VERSION);
    return 0;
}
