/*
 * Moves JSON texts between the packaged data, the persistent folder and SaveJson's templates,
 * which turn them into records and back.
 */
#include "common/SaveJson.h"

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/net/HttpClient.h"

std::string SaveJson::PersistentPath(const std::string& name) {
    return engine::Application::persistentDataPath() + "/" + name + ".json";
}

// The suffix keeps the copy apart from a saved file of the same name: "A.streaming.json" beside
// "A.json".
std::string SaveJson::StreamingCopyPath(const std::string& name) {
    return engine::Application::persistentDataPath() + "/" + name + ".streaming.json";
}

std::optional<std::string> SaveJson::ReadResource(const std::string& name) {
    // A null asset becomes nullopt, for which ParseRecord and ParseArray give the default without
    // parsing.
    const std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>("Json/" + name);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::optional<std::string> SaveJson::ReadStreamingCopy(const std::string& name) {
    const std::string folder = "jar:file://" + engine::Application::dataPath() + "!/assets";
    const std::string url = folder + "/" + name + ".json";
    const engine::HttpResponse read = engine::HttpClient::GetBytes(url);
    // The copy is refreshed only from a read that worked, so a failed read keeps the last copy.
    if (read.finished()) {
        engine::AtomicFile::Write(StreamingCopyPath(name), read.body);
    } else {
        engine::Debug::LogWarning("SaveJson: could not read " + url + ": " + read.error);
    }
    // The text comes from the copy even after a read that worked, so both cases end alike; a
    // failed first read, with no copy yet, gives none.
    return engine::AtomicFile::Read(StreamingCopyPath(name));
}

void SaveJson::WritePersistent(const std::string& name, const std::string& text) {
    engine::AtomicFile::Write(PersistentPath(name), text);
}

void SaveJson::LogUnreadable(const std::string& source, const std::string& what) {
    engine::Debug::LogError("SaveJson: " + source + " is not readable JSON: " + what);
}
