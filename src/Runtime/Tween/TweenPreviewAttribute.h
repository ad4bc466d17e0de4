#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

// Marks an animation for the editor's tween preview; it has no effect at run time.
class TweenPreviewAttribute {
public:
    explicit TweenPreviewAttribute(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::vector<std::any> Params;
};
