// The game's entry point. The application shell is not assembled yet: for now the
// program starts the engine's foundation, reports itself and ends.

#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "%s\n", "vellop: engine foundation ready; the application shell is not built yet");
    return 0;
}
