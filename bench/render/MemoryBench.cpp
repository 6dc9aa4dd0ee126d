// The game's resident memory against the SDL floor, measured side by side: each round runs
// the floor (render_floor, with the renderer the game picked) and every game build given,
// each in a fresh home folder, and prints the medians of what they report: the game's
// resident memory at its first frame (--measure-startup) and once the splash has faded
// (--measure-memory; -1 for a build without it), the floor's, the game's share above the
// floor and the ratio, and the time to the first frame.
//
//   xvfb-run -a bench/render/memory_bench [--runs N] [--floor PATH] [GAME ...]
//
// Without GAME it measures the build's own app/tessilon. Several GAME paths (say a base
// build and a new one) are alternated within each round.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double GOAL_SHARE_MB = 20.0;
constexpr std::size_t MAX_OUTPUT = std::size_t{64} * 1024;

// Runs a program with its home in a fresh temporary folder; its standard output, or nothing.
std::optional<std::string> run(const std::vector<std::string>& argv) {
  std::string home = (fs::temp_directory_path() / "memory_bench_XXXXXX").string();
  if (!mkdtemp(home.data())) return std::nullopt;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (std::FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0 && output.size() < MAX_OUTPUT)
    output.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  std::error_code ignored;
  fs::remove_all(home, ignored);
  if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// The key=value pairs of a program's output.
std::map<std::string, std::string> fields(const std::string& output) {
  std::map<std::string, std::string> result;
  std::istringstream words(output);
  std::string word;
  while (words >> word) {
    const auto eq = word.find('=');
    if (eq != std::string::npos) result[word.substr(0, eq)] = word.substr(eq + 1);
  }
  return result;
}

double number(const std::map<std::string, std::string>& f, const std::string& key) {
  const auto found = f.find(key);
  return found == f.end() ? -1 : std::atof(found->second.c_str());
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
  std::vector<double> firstFrame, settled, startupMs;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::string floor = (fs::path(argv[0]).parent_path() / "render_floor").string();
  std::vector<std::string> games;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--floor" && i + 1 < argc) {
      floor = argv[++i];
    } else {
      games.push_back(arg);
    }
  }
  if (games.empty()) games.emplace_back(TESSILON_BENCH_GAME);
  std::string driver = "software";
  std::vector<double> floorMb;
  std::vector<Samples> samples(games.size());
  for (int round = 0; round < runs; ++round) {
    for (std::size_t g = 0; g < games.size(); ++g) {
      const auto startup = run({games[g], "--measure-startup"});
      if (!startup) {
        std::fprintf(stderr, "memory_bench: %s did not measure\n", games[g].c_str());
        return 1;
      }
      const auto s = fields(*startup);
      if (s.contains("driver")) driver = s.at("driver");
      samples[g].firstFrame.push_back(number(s, "rss_mb"));
      samples[g].startupMs.push_back(number(s, "startup_ms"));
      // builds from before --measure-memory have no settled figure
      if (const auto memory = run({games[g], "--measure-memory"}))
        samples[g].settled.push_back(number(fields(*memory), "settled_rss_mb"));
    }
    const auto bare = run({floor, driver});
    if (!bare) {
      std::fprintf(stderr, "memory_bench: the floor %s did not run\n", floor.c_str());
      return 1;
    }
    floorMb.push_back(number(fields(*bare), "floor_rss_mb"));
  }
  const double base = median(floorMb);
  std::printf("floor_rss_mb=%.1f driver=%s runs=%d\n", base, driver.c_str(), runs);
  for (std::size_t g = 0; g < games.size(); ++g) {
    const double first = median(samples[g].firstFrame), settled = median(samples[g].settled);
    std::printf("game=%s first_frame_rss_mb=%.1f first_frame_share_mb=%.1f first_frame_ratio=%.2f ",
                games[g].c_str(), first, first - base, first / base);
    if (settled > 0) {
      std::printf("settled_rss_mb=%.1f settled_share_mb=%.1f settled_ratio=%.2f ", settled, settled - base,
                  settled / base);
    } else {
      std::printf("settled_rss_mb=none ");
    }
    std::printf("startup_ms=%.1f share_goal_mb=%.0f\n", median(samples[g].startupMs), GOAL_SHARE_MB);
  }
  return 0;
}
