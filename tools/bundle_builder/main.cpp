// Builds the bundles and the patch and deploy records of one version from a folder of assets:
//   bundle_builder --source DIR --output PATCH_FOLDER --channel NAME --build NAME --version N --url URL
//                  [--dependencies FILE]
// The dependencies file is JSON: {"bundle name": ["bundle names it needs loaded first"], ...}.
#include "VestaPatch/BundleBuilder.h"
#include "engine/formats/Json.h"
#include "engine/io/AtomicFile.h"

#include <cstdio>
#include <map>
#include <string>

using Orin::VestaPatch::BundleBuilder;

namespace {

// Returns the exit code for bad input, 2, so a caller can report and leave in one statement; a
// failed build ends with 1 instead.
int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "%s\nusage: bundle_builder --source DIR --output DIR --channel NAME --build NAME --version N "
                 "--url URL [--dependencies FILE]\n",
                 problem.c_str());
    return 2;
}

// Adds to the options as it reads, so entries before a bad one stay there when it returns false.
// The caller must stop then, with the reason in problem.
bool ReadDependencies(const std::string& file, BundleBuilder::Options& options, std::string& problem) {
    std::optional<std::string> text = engine::AtomicFile::Read(file);
    // The comma operator stores the message first and then yields false as the result.
    if (!text) return problem = "cannot read " + file, false;
    engine::Result<engine::Json> parsed = engine::Json::Parse(*text);
    if (!parsed) return problem = file + ": " + parsed.Error(), false;
    try {
        for (const std::string& bundle : parsed.Value().Keys()) {
            // A bundle with an empty list gets no entry at all, since entries are created by the
            // first dependency added.
            const engine::Json list = parsed.Value().GetArray(bundle);
            for (std::size_t i = 0; i < list.Size(); ++i)
                options.dependencies[bundle].push_back(list.At(i).AsString("dependency").value_or(""));
        }
    } catch (const engine::JsonError& e) {
        return problem = file + ": " + e.what(), false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Arguments are taken in pairs of flag and value. In "--source DIR --version" the last flag
    // sits at index 3 with argc 4, so the check below rejects it before its value would be read.
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        if (!key.starts_with("--") || i + 1 >= argc) return Usage("bad argument " + key);
        // A flag given twice keeps its last value.
        args[key.substr(2)] = argv[i + 1];
    }
    for (const char* required : {"source", "output", "channel", "build", "version", "url"})
        if (!args.contains(required)) return Usage(std::string("missing --") + required);

    BundleBuilder::Options options;
    options.source = args["source"];
    options.output = args["output"];
    options.channel = args["channel"];
    options.build = args["build"];
    options.url = args["url"];
    // The conversion throws both for text without a leading number and for one too large for an
    // int.
    try {
        options.version = std::stoi(args["version"]);
    } catch (const std::exception&) {
        return Usage("the version is not a number");
    }
    std::string problem;
    if (args.contains("dependencies") && !ReadDependencies(args["dependencies"], options, problem))
        return Usage(problem);

    engine::Result<Orin::VestaPatch::PatchData> built = BundleBuilder::Build(options);
    if (!built) {
        std::fprintf(stderr, "%s\n", built.Error().c_str());
        return 1;
    }
    // Counts the bundles that carry this version's number; the others in the patch data carry a
    // different one.
    int written = 0;
    for (const auto& bundle : built.Value().Bundles)
        written += bundle.Version == options.version;
    std::printf("%s/%s/%d: %zu bundles, %d written for this version, patch data hash %s\n", options.channel.c_str(),
                options.build.c_str(), options.version, built.Value().Bundles.size(), written,
                built.Value().Hash->c_str());
    return 0;
}
