#pragma once

#include <memory>
#include <string>

namespace engine {

// A typeface by name and file. Texts hold the font chosen for the current language; the desktop
// backend draws with the file.
class Font {
public:
    std::string name;
    std::string path;

    static std::shared_ptr<Font> Create(std::string name, std::string path = {}) {
        auto font = std::make_shared<Font>();
        font->name = std::move(name);
        font->path = std::move(path);
        return font;
    }
};

} // namespace engine
