/*
 * Listens for pointer moves over one window on an X connection of its own. Open connects and
 * selects the events, Descriptor lets a caller wait for input, and Take drains what arrived,
 * keeping only the latest move. Once Broken reports true, the connection must be closed and opened
 * again.
 */
#include "platform/screen/pointer_moves.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform::screen {

void PointerMoves::Disconnect::operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }

bool PointerMoves::Open(const char* display, unsigned long window) {
  connection_.reset(xcb_connect(display, nullptr));
  if (Broken()) {
    Close();
    return false;
  }
  window_ = window;
  const uint32_t mask = XCB_EVENT_MASK_POINTER_MOTION;
  xcb_generic_error_t* error =
      xcb_request_check(connection_.get(), xcb_change_window_attributes_checked(
                                               connection_.get(), static_cast<xcb_window_t>(window), XCB_CW_EVENT_MASK, &mask));
  // A null error alone does not prove success, since a connection lost during the check can give
  // one too.
  if (error || Broken()) {
    std::free(error);
    Close();
    return false;
  }
  return true;
}

int PointerMoves::Descriptor() const { return connection_ ? xcb_get_file_descriptor(connection_.get()) : -1; }

bool PointerMoves::Broken() const { return !connection_ || xcb_connection_has_error(connection_.get()) != 0; }

// One read of the connection, then what it brought, which no longer reads.
bool PointerMoves::Take(Move& last) {
  if (!connection_) return false;
  bool moved = false;
  for (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get()); event;
       event = xcb_poll_for_queued_event(connection_.get())) {
    const auto* move = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
    // The mask strips the top bit, which marks events sent by another client.
    if ((event->response_type & 0x7F) == XCB_MOTION_NOTIFY && move->event == window_) {
      last = {move->time, move->event_x, move->event_y};
      moved = true;
    }
    // xcb hands over each event as malloc'ed memory, so those passed over are freed too.
    std::free(event);
  }
  return moved;
}

}  // namespace platform::screen
