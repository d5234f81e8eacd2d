/*
 * Bakes a TrueType font's glyphs into part of a larger picture and lays out lines of text from the
 * result. Load packs the glyphs into a coverage buffer of its own, copies that into the picture,
 * then records each glyph's place, offsets and advance at the bake size. LayoutLine decodes the
 * text and scales those records to the wanted size, so one bake serves any size; Load has to come
 * first.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_rect_pack.h"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace engine {
namespace {

// The code points of a UTF-8 string; malformed bytes read as '?'.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of bytes that follow, -1 for one that cannot
        // start a character. For 0xC3 0xA9, one follows: 3 from the first and 0x29 from the second
        // make 3 * 64 + 41 = 233, U+00E9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

void Font::Load(const std::filesystem::path& file, ImageRgba& image, int x0, int y0, int w, int h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the font file");
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // info keeps pointing into data, so data has to live until the metrics are read below.
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error(file.string() + ": not a TrueType font");
    std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_pack_context pack;
    std::array<stbtt_packedchar, kCount> chars{};
    if (!stbtt_PackBegin(&pack, alpha.data(), w, h, 0, 2, nullptr))
        throw std::runtime_error(file.string() + ": cannot start baking the font");
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakePixels, kFirst, kCount, chars.data());
    // Ends the packing before the check, so its working memory is freed on failure too.
    stbtt_PackEnd(&pack);
    if (!ok) throw std::runtime_error(file.string() + ": the glyphs do not fit the font picture");

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.Set(x0 + x, y0 + y, {255, 255, 255, alpha[static_cast<std::size_t>(y * w + x)]});
    const float iw = static_cast<float>(image.width());
    const float ih = static_cast<float>(image.height());
    for (int i = 0; i < kCount; ++i) {
        // The pen starts at 0 for each glyph, so the quad holds offsets from the pen and px ends
        // as the advance.
        float px = 0, py = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(chars.data(), w, h, i, &px, &py, &q, 0);
        Baked& g = glyphs_[static_cast<std::size_t>(i)];
        g.uvMin = {(static_cast<float>(x0) + q.s0 * static_cast<float>(w)) / iw,
                   (static_cast<float>(y0) + q.t0 * static_cast<float>(h)) / ih};
        g.uvMax = {(static_cast<float>(x0) + q.s1 * static_cast<float>(w)) / iw,
                   (static_cast<float>(y0) + q.t1 * static_cast<float>(h)) / ih};
        g.offMin = {q.x0, q.y0};
        g.offMax = {q.x1, q.y1};
        g.advance = px;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(-descent) * scale;
    loaded_ = true;
}

std::vector<Font::Quad> Font::LayoutLine(std::string_view utf8, float size, float& width) const {
    std::vector<Quad> quads;
    const float k = size / kBakePixels;
    float pen = 0.0f;
    for (char32_t cp : Decode(utf8)) {
        // Also keeps the index below within the table: a euro sign, 8364, becomes '?', entry 31.
        if (cp < kFirst || cp >= static_cast<char32_t>(kFirst + kCount)) cp = U'?';
        const Baked& g = glyphs_[cp - kFirst];
        // Baked offsets run y down and the quad y up, so the signs flip and top and bottom swap;
        // the picture coordinates swap with them. A glyph with no width only moves the pen.
        if (g.offMax.x > g.offMin.x)
            quads.push_back({{pen + g.offMin.x * k, -g.offMax.y * k},
                             {pen + g.offMax.x * k, -g.offMin.y * k},
                             {g.uvMin.x, g.uvMax.y},
                             {g.uvMax.x, g.uvMin.y}});
        pen += g.advance * k;
    }
    width = pen;
    return quads;
}

float Font::Width(std::string_view utf8, float size) const {
    float width = 0.0f;
    LayoutLine(utf8, size, width);
    return width;
}

}  // namespace engine
