/*
 * Turns a clip into an Ogg Vorbis file in one pass. Samples go through libvorbis as blocks, then
 * packets, then Ogg pages, and each page is written before the next is asked for. The three header
 * packets go in ahead of all audio. The flag ok stops every loop at the first failed write, and
 * the Encoder object frees the library's state on each return.
 */
#include "tools/sound/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace nt::sound {

namespace {

// libvorbis hands out pages that point into its own buffers; they are written straight away.
bool WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    return static_cast<bool>(out);
}

// The encoder's state, released in reverse order of setup whatever path leaves the function.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True once dsp, block and stream are set up. When the encoder refuses the settings, it is
    // still false and the destructor clears only info and comment.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // The members hold pointers to library memory, so a copy would free it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

bool WriteOggVorbis(const std::string& path, const Clip& clip, float quality) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "ninetiles-sound: cannot write %s\n", path.c_str());
        return false;
    }
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 1, clip.sampleRate, quality) != 0) {
        std::fprintf(stderr, "ninetiles-sound: Vorbis cannot encode %d Hz at quality %.2f\n",
                     clip.sampleRate, static_cast<double>(quality));
        return false;
    }
    vorbis_comment_add_tag(&encoder.comment, "TITLE", "Nine Tiles music");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    // A fixed serial number keeps the build reproducible.
    ogg_stream_init(&encoder.stream, 0x4e54);
    encoder.analysing = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments,
                              &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    bool ok = true;
    // Flushing forces the headers out at once, since Vorbis requires audio to begin on a fresh
    // page; ogg_stream_pageout would wait for more data.
    while (ok && ogg_stream_flush(&encoder.stream, &page) != 0)
        ok = WritePage(out, page);

    // Samples go in in blocks; a final empty write marks the end of the stream.
    constexpr std::size_t Block = 4096;
    std::size_t next = 0;
    bool ended = false;
    // With 10000 samples the passes take 4096, 4096, 1808 and then 0. An empty clip goes straight
    // to 0. The subtraction cannot wrap, as next never passes the size.
    while (ok && !ended) {
        const std::size_t count = std::min(Block, clip.samples.size() - next);
        if (count == 0) {
            vorbis_analysis_wrote(&encoder.dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
            std::copy_n(clip.samples.begin() + static_cast<std::ptrdiff_t>(next), count, buffer[0]);
            vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
            next += count;
        }
        while (ok && vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            // The null packet leaves the output to the bitrate calls, which hand over the finished
            // packets below.
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&encoder.dsp, &packet) != 0) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ok && ogg_stream_pageout(&encoder.stream, &page) != 0) {
                    ok = WritePage(out, page);
                    // Only the page with the end-of-stream flag ends the outer loop.
                    ended = ogg_page_eos(&page) != 0;
                }
            }
        }
    }
    if (!ok) {
        std::fprintf(stderr, "ninetiles-sound: failed while writing %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace nt::sound
