// Preloaded into a Qt program on X11 (LD_PRELOAD): ends the process as soon as the first
// window image has reached the X server and the server has answered, so the process's wall
// time is the time from its start to its first frame. Qt's xcb platform draws a window by
// putting its backing store's image, through shared memory where it can.
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void EndAfterRoundTrip(xcb_connection_t* connection)
{
    // A reply comes only after the server has handled every request before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    _exit(0);
}

// The real function, from its library: Qt's xcb platform plugin and the xcb libraries it
// brings are opened after start-up, outside the scope RTLD_NEXT searches.
template <typename Function> Function Real(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    void* function = handle ? dlsym(handle, name) : nullptr;
    if (!function)
        _exit(3);
    return reinterpret_cast<Function>(function);
}

// From xcb/shm.h, which is not installed with Qt's development files.
using xcb_shm_seg_t = uint32_t;

} // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset)
{
    using Function = xcb_void_cookie_t (*)(
        xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, uint16_t, uint16_t,
        uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, xcb_shm_seg_t, uint32_t);
    static const auto next = Real<Function>("libxcb-shm.so.0", "xcb_shm_put_image");
    next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
         dst_y, depth, format, send_event, shmseg, offset);
    EndAfterRoundTrip(c);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data)
{
    static const auto next = Real<decltype(&xcb_put_image)>("libxcb.so.1", "xcb_put_image");
    next(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
    EndAfterRoundTrip(c);
}
}
