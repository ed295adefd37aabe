// The baseline the game's window is measured against: the least an SDL2 program does to show a window, one
// cleared frame presented, nothing else. With "idle=S" it then waits on events for S seconds and reports the
// CPU time that took, as the game does for its still screen.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    double idleSeconds = argc > 1 && std::strncmp(argv[1], "idle=", 5) == 0 ? std::atof(argv[1] + 5) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xF6, 0xE9, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("probe: first frame\n");
    std::fflush(stdout);
    if (idleSeconds > 0) {
        auto start = std::chrono::steady_clock::now();
        double cpu = CpuSeconds();
        double wall = 0;
        while (wall < idleSeconds) {
            SDL_Event event;
            int left = static_cast<int>((idleSeconds - wall) * 1000) + 1;
            if (SDL_WaitEventTimeout(&event, left) && event.type == SDL_QUIT) break;
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::printf("probe: idle cpu %g s over %g s\n", CpuSeconds() - cpu, wall);
        std::fflush(stdout);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
