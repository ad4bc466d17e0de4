/*
 * Turns the mesh's text and style fields into runs through Text's shared static functions.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

std::vector<RichTextRun> TextMesh::runs() const {
    return Text::Runs(text, richText, Text::BaseStyle(color, fontSize, fontStyle));
}

std::string TextMesh::displayedText() const {
    return Text::DisplayedText(runs());
}

} // namespace engine
