#pragma once

#include "swf/filters.hpp"
#include "swf/records.hpp"
#include "swf/swf_codes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brv::swf {

// Tags are named by the codes the product's reader uses.
using flash::CodeBalise;

// A complete tag: header (short form, or long form from 63 bytes of body on) then the body.
std::string encodeTag(CodeBalise code, std::string_view body);

// What one PlaceObject2 tag says (PlaceObject3 when it carries filters or a blend mode). Without a character
// it changes the object already at that depth (move is then implied); with one and move set, it replaces that
// object's character.
struct Placement {
    std::uint16_t depth = 1;
    std::optional<std::uint16_t> character;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colour;
    std::string name;
    bool move = false;
    std::vector<Filter> filters;
    std::optional<BlendMode> blend;
    // A morph shape's place between its start (0) and its end (65535).
    std::optional<std::uint16_t> ratio;
    // A mask: the object clips the depths above it, up to this one.
    std::optional<std::uint16_t> clipDepth;
};

// The control tags of a timeline, frame after frame: the root of a movie or a sprite.
class Timeline {
public:
    void place(const Placement& p);
    void place(std::uint16_t depth, std::uint16_t character, const Matrix& m = Matrix::identity(),
               std::string_view name = {});
    void move(std::uint16_t depth, const Matrix& m);
    void recolour(std::uint16_t depth, const ColorTransform& c);
    void remove(std::uint16_t depth);
    // A frame script holding the single action "stop".
    void stop();
    void showFrame();

    std::uint16_t frames() const { return frames_; }
    const std::string& tags() const { return tags_; }

protected:
    void append(CodeBalise code, std::string_view body);

private:
    std::string tags_;
    std::uint16_t frames_ = 0;
};

// A movie clip's own timeline; it may place characters the movie defined before it.
class Sprite : public Timeline {};

} // namespace brv::swf
