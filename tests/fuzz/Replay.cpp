// Runs a fuzz target over its corpus, then over mutations of every corpus entry made from a fixed
// seed, so every compiler can run the targets in the test suite. The coverage-guided search runs
// with clang's libFuzzer (tools/fuzz.sh); a crash it finds is added to the corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void run(const std::string& s)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

/// One random edit: flip a byte, insert or delete a run, splice in a token the parsers care about.
std::string mutate(std::string s, std::mt19937& rng)
{
    static const char* tokens[] = {"{",  "}", "[", "]", "\"", ",",  ":", "null", "true", "-1",      "1e309", "\\u0000",
                                   "\n", " ", "#", "/", "@",  "::", ".", "(",    ")",    "[99999]", "\xff",  "0.5"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e)
    {
        const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 4)
        {
        case 0:
            if (!s.empty() && at < s.size())
                s[at] = static_cast<char>(rng() & 0xff);
            break;
        case 1:
            s.insert(at, tokens[rng() % (sizeof tokens / sizeof *tokens)]);
            break;
        case 2:
            if (at < s.size())
                s.erase(at, 1 + rng() % 8);
            break;
        default:
            s = s.substr(0, at);
            break;
        }
    }
    return s;
}
} // namespace

int main(int argc, char** argv)
{
    // usage: replay CORPUS_DIR [MUTATIONS_PER_ENTRY]
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS]\n", argv[0]);
        return 2;
    }
    const int mutations = argc > 2 ? std::atoi(argv[2]) : 200;
    std::vector<std::string> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file())
            corpus.push_back(readFile(entry.path()));
    if (corpus.empty())
    {
        std::fprintf(stderr, "%s: empty corpus\n", argv[1]);
        return 2;
    }
    // Inputs nested far deeper than any real file, and values of every wrong type.
    corpus.push_back(std::string(100000, '[') + std::string(100000, ']'));
    corpus.push_back("{\"name\": \"S\", \"objects\": [" + std::string(100000, '{'));
    std::mt19937 rng(12345);
    std::size_t runs = 0;
    for (const std::string& c : corpus)
    {
        run(c);
        ++runs;
        for (int i = 0; i < mutations; ++i, ++runs)
            run(mutate(c, rng));
    }
    std::printf("%zu inputs, none crashed\n", runs);
    return 0;
}
