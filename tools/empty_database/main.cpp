// Writes src/gameserver/EmptyDatabase.cpp: the file Schema::Build makes, as runs of bytes that are
// not all zero. Run it after a change of the schema: empty_database <output .cpp>.

#include "gameserver/Schema.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Zeros inside a run up to this many are kept in it; a longer stretch ends the run.
constexpr std::size_t ZeroGap = 32;

std::string Escaped(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += "\\x";
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: empty_database <output .cpp>\n");
        return 2;
    }
    std::string folder = (std::filesystem::temp_directory_path() / "empty-database-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::filesystem::path file = std::filesystem::path(folder) / "game.db";
    gameserver::Schema::Build(file);
    std::ifstream in(file, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Written by tools/empty_database from Schema::Build; do not edit.\n"
        << "#include \"gameserver/EmptyDatabase.h\"\n\n"
        << "namespace gameserver {\n\n"
        << "const std::uint32_t EmptyDatabase::Size = " << image.size() << ";\n\n"
        << "const EmptyDatabase::Run EmptyDatabase::Runs[] = {\n";
    std::size_t runs = 0;
    for (std::size_t at = 0; at < image.size();) {
        if (image[at] == 0) {
            ++at;
            continue;
        }
        std::size_t end = at;
        for (std::size_t zeros = 0; end < image.size() && zeros <= ZeroGap; ++end)
            zeros = image[end] == 0 ? zeros + 1 : 0;
        while (image[end - 1] == 0)
            --end;
        const std::string_view run(image.data() + at, end - at);
        out << "    {" << at << ", {\"";
        for (std::size_t line = 0; line < run.size(); line += 32)
            out << (line ? "\"\n      \"" : "") << Escaped(run.substr(line, 32));
        out << "\", " << run.size() << "}},\n";
        ++runs;
        at = end;
    }
    out << "};\n\nconst std::size_t EmptyDatabase::RunCount = " << runs << ";\n\n} // namespace gameserver\n";
    return out ? 0 : 1;
}
