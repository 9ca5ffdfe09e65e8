// The SDL2 window screen. At scale 1 on a local X server the frame is
// composed straight into an image the server shares (shared_image.h), shown
// without waiting for the server; elsewhere at scale 1, into SDL's window
// surface; scaled, it is kept in a buffer of its own and what was composed
// since the last present is copied, scaled, into the window surface. Only
// what changed is sent to the display. With SDL's GL-backed path turned off
// this costs about the pixels sent.
#include "platform/screen/sdl_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/console/cp437.h"
#include "platform/screen/keys.h"
#include "platform/screen/script.h"
#include "platform/screen/sdl_connection.h"
#include "platform/screen/sdl_keys.h"
#include "platform/screen/shared_image.h"

namespace platform::screen {
namespace {

constexpr int InsertKey = 0x152;
constexpr int CaptureMarkKey = 0x186;   // F12
constexpr long DefaultRefreshMs = 16;
constexpr Uint32 SdlChoresMs = 50;

int ButtonBit(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return ButtonLeft;
    case SDL_BUTTON_RIGHT: return ButtonRight;
    case SDL_BUTTON_MIDDLE: return ButtonMiddle;
    default: return 0;
  }
}

// The largest whole scale at which the frame fits the display (at least 1).
// The part of the display left to windows is asked of the server (two round
// trips on X), and only when the frame could be doubled on the whole display.
int FittingScale(int width, int height) {
  const auto scale = [&](const SDL_Rect& r) { return std::max(1, std::min(r.w / width, r.h / height)); };
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0 || scale(bounds) == 1) return 1;
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return 1;
  return scale(bounds);
}

// Milliseconds between two refreshes of the display showing window (the
// first display without a window).
long DisplayRefreshMs(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0 || mode.refresh_rate <= 0)
    return DefaultRefreshMs;
  return std::max(1L, 1000L / mode.refresh_rate);
}

class SdlScreen final : public Backend {
 public:
  explicit SdlScreen(std::unique_ptr<Recorder> recorder)
      : recorder_(std::move(recorder)), refreshMs_(DisplayRefreshMs(nullptr)) {
    SDL_AddEventWatch(NoteQueued, this);
  }
  ~SdlScreen() override {
    if (DisplayConnection::Broken()) return;
    SDL_DelEventWatch(NoteQueued, this);
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(int width, int height) override;
  void Close() override;
  Surface BeginFrame() override;
  bool SurfaceLost() const override { return lost_; }
  void Changed(int x, int y, int width, int height) override { changed_.push_back({x, y, width, height}); }
  void SendChanged() override;
  void Present() override;
  bool Poll(Event& event) override;
  void Wait(long timeoutMs) override;
  bool SetPointerImage(const PointerImage* image) override;
  void WarpPointer(int x, int y) override;
  long RefreshMs() const override { return refreshMs_; }
  bool SetClipboard(const std::string& utf8) override;
  bool GetClipboard(std::string& utf8) override;

 private:
  // Makes the pointer image the window's cursor at the current scale.
  bool ApplyPointer();
  // The cursor kept for the pointer image at scale, made when none is.
  SDL_Cursor* CursorFor(int scale);
  // Whether to have SDL read the display's connection now: once after each
  // Wait, else at most once a millisecond and, where the connection can be
  // watched, only when input is there (the loop polls many times per event,
  // and each read is a system call).
  bool PumpDue(Uint32 now);
  // Sends the requests made. The library reads all that has arrived as it
  // sends: when that leaves nothing queued, the connection was looked at
  // just now, and PumpDue does not look again within this millisecond.
  void FlushConnection();
  void SendOwedRequests(Uint32 now);
  // Reads the input: the moves at its head itself, when nothing SDL queued
  // or a held key could come before them; the rest, and at least every
  // SdlChoresMs SDL's own periodic work (focus changes it holds back, the
  // screen saver, signals), through SDL.
  void ReadInput(Uint32 now);
  // Moves SDL's queued events into pending_, in batches.
  void TakeSdlEvents();
  // What a new window leaves until its first frame is out: SDL's reading
  // of the window's first events (its focus and the keyboard's state, the
  // pointer entering; over a dozen round trips to the server) and the
  // tuning of the connection's input. Done once, after the first frame is
  // sent or at the second read asked before it.
  void FinishOpening();
  // Sees every event SDL queues, so that an empty queue is not asked again.
  static int NoteQueued(void* screen, SDL_Event*) {
    static_cast<SdlScreen*>(screen)->sdlQueued_ = true;
    return 0;
  }
  void Layout();
  // Asks the window's display for its refresh, which paces the moves too.
  void LearnRefresh();
  // Hands on the move read from the moves' own connection, once SDL's
  // input read before it has been.
  void TakeSeparateMove();
  // Puts the pointer where the server said it was at the input SDL just
  // reported (see DisplayConnection::TakePlaceOf).
  void PlaceAt(DisplayConnection::PointerInput input, int button, Uint32 timestamp);
  // Whether the frame is composed into the shared image, which is made
  // when first wanted: at scale 1, where the server allows it.
  bool TakeSharedImage();
  // Has the server copy the boxes told changed (frame coordinates) from the
  // shared image into the window, those not sent yet; the whole frame and
  // the margins around it when they were painted or no box was told.
  void PutImage();
  // Asks for the copies of the boxes told changed that were not sent yet.
  void PutChanged();
  // Whether the frame can be composed straight into the window surface: no
  // scale, and its pixels in the frame's own format.
  bool ComposesInto(const SDL_Surface* target) const;
  // The buffer the frame is composed into when it cannot go into the window
  // surface; false when it cannot be had.
  bool MakeBuffer();
  void FreeBuffer();
  // Shows boxes of the frame (frame coordinates) already in the window
  // surface; the whole window when its margins were painted.
  void Send(const std::vector<SDL_Rect>& boxes);
  // Copies frame boxes from the buffer into the window surface and shows them.
  void Show(const std::vector<SDL_Rect>& boxes);
  // The window was exposed: shows again what the window surface holds.
  void ShowAgain();
  int FrameX(int windowX) const { return std::clamp((windowX - offsetX_) / scale_, 0, width_ - 1); }
  int FrameY(int windowY) const { return std::clamp((windowY - offsetY_) / scale_, 0, height_ - 1); }
  int KbStat() const { return SdlKbStat(static_cast<Uint16>(SDL_GetModState()), insert_); }
  void Translate(const SDL_Event& e);
  void OnWindow(const SDL_WindowEvent& e);
  void OnMotion(const SDL_MouseMotionEvent& e);
  // The pointer at window position (x, y).
  void MoveTo(int x, int y, Uint32 timestamp);
  void OnButton(const SDL_MouseButtonEvent& e);
  void OnWheel(const SDL_MouseWheelEvent& e);
  // Releases every button still held: the window no longer sees the mouse.
  void ReleaseHeldButtons(Uint32 timestamp);
  // The buttons held now. While any is, the window keeps the pointer
  // through the press (see KeepPressGrab), and the moves outside it, which
  // SDL drops, are taken from the events SDL passes on.
  void Hold(int buttons);
  void PointerMayBeLetGo();
  void OnKey(const SDL_KeyboardEvent& e);
  void OnText(const SDL_TextInputEvent& e);
  void DeliverText(std::string_view text, Uint32 timestamp);
  // A key pressed with the right Alt alone, held back until its text tells
  // whether that Alt was AltGr: no text (a dead key) or a character of its
  // own is AltGr, the key's own character is Alt.
  void ResolveRightAlt(const char* text);
  void Deliver(Event event, Uint32 timestamp);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SharedImage> image_;   // the frame, composed for the server to copy
  bool imageRefused_ = false;            // no shared image can be had for this frame size
  bool inputSinceShown_ = false;        // input was taken since the last frame shown
  SDL_Surface* source_ = nullptr;     // wraps frame_, the buffer of a scaled window
  std::vector<uint32_t> frame_;
  bool direct_ = false;               // the frame is composed into the window surface
  bool lost_ = true;                  // what was composed is gone (SurfaceLost)
  int width_ = 0, height_ = 0;
  int windowWidth_ = 0, windowHeight_ = 0;
  int scale_ = 1, offsetX_ = 0, offsetY_ = 0;
  bool clearWindow_ = true;           // the margins around the frame need painting
  std::vector<SDL_Rect> changed_;     // frame boxes composed since the last Present
  size_t sentBoxes_ = 0;              // ... of which the first ones were sent already
  std::deque<Event> pending_;
  int pointerX_ = 0, pointerY_ = 0;
  int heldButtons_ = 0;               // ButtonLeft... bits pressed in the window
  // Where SDL last saw the pointer, inside the window, when a release came
  // while SDL took the mouse for gone (a move outside during the hold): SDL
  // takes it back right after with a move there that the pointer never made.
  std::optional<SDL_Point> staleMove_;
  // SDL saw the pointer enter or the focus come since the last press, and
  // let the pointer go then (see KeepPressGrab).
  bool pointerMayBeLetGo_ = false;
  bool insert_ = false;               // the BIOS insert toggle
  bool dropText_ = false;             // the key just pressed gave its own code
  struct HeldKey {
    Event key;
    SDL_Keycode sym = 0;
    Uint32 timestamp = 0;
  };
  std::optional<HeldKey> rightAlt_;   // see ResolveRightAlt
  std::unique_ptr<Recorder> recorder_;
  std::vector<uint32_t> pointerPixels_;   // the pointer image, empty while none is drawn
  PointerImage pointer_;
  // The cursors made for the last pointer images, the one used last at the
  // end: a pointer that takes an image again (the aspects of the zones it
  // crosses) is not made again, which takes some twenty requests and a
  // copy of its pixels to the server.
  struct KeptCursor {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0, hotX = 0, hotY = 0, scale = 0;
    SDL_Cursor* cursor = nullptr;
  };
  static constexpr size_t CursorsKept = 8;
  std::vector<KeptCursor> cursors_;
  int cursorScale_ = 0;                   // the scale the cursor shown was made for
  bool pointerChosen_ = false;            // SetPointerImage was called since Open
  bool pumpedSinceWait_ = false;
  bool opened_ = false;                   // FinishOpening was done since Open
  bool readHeld_ = false;                 // a read was left for FinishOpening
  Uint32 pumpedAt_ = 0;                   // SDL_GetTicks of the last read
  Uint32 sdlPumpedAt_ = 0;                // ... of the last read through SDL
  Uint32 owedSince_ = 0;                  // ... of the last check with no request owed
  DisplayConnection connection_{nullptr};
  std::atomic<bool> sdlQueued_ = true;    // SDL's queue may hold events
  // Asked of SDL when the window opens, moves or changes display, not at
  // every frame: SDL finds the window's display and its mode each time.
  long refreshMs_;
};

bool SdlScreen::Open(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const int scale = FittingScale(width, height);
  if (!window_) {
    window_ = SDL_CreateWindow("ORVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                               height * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
  } else {
    SDL_SetWindowSize(window_, width * scale, height * scale);
  }
  FreeBuffer();
  image_.reset();
  // SDL's accelerated window surface, when asked for (SDL_FRAMEBUFFER_-
  // ACCELERATION in the environment), stays SDL's to show.
  imageRefused_ = SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE);
  connection_ = DisplayConnection(window_);
  LearnRefresh();
  width_ = width;
  height_ = height;
  // The pointer stays as it is until the first frame: hiding it now would
  // cost a cursor of its own (the X cursor library searches the cursor
  // themes for it), and the first frame mostly comes with a pointer image.
  pointerChosen_ = false;
  opened_ = readHeld_ = false;
  SDL_StartTextInput();
  Layout();
  return true;
}

void SdlScreen::Close() {
  for (const KeptCursor& kept : cursors_) SDL_FreeCursor(kept.cursor);
  cursors_.clear();
  pointerPixels_.clear();
  FreeBuffer();
  image_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  connection_ = DisplayConnection(nullptr);
  pending_.clear();
}

void SdlScreen::LearnRefresh() {
  refreshMs_ = DisplayRefreshMs(window_);
  connection_.PaceMoves(static_cast<int>(refreshMs_));
}

void SdlScreen::Layout() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  scale_ = std::max(1, std::min(windowWidth_ / width_, windowHeight_ / height_));
  offsetX_ = (windowWidth_ - width_ * scale_) / 2;
  offsetY_ = (windowHeight_ - height_ * scale_) / 2;
  clearWindow_ = true;
  lost_ = true;
  if (scale_ != 1) image_.reset();
  if (!pointerPixels_.empty() && cursorScale_ != scale_) ApplyPointer();
}

bool SdlScreen::TakeSharedImage() {
  if (scale_ != 1) return false;
  if (!image_ && !imageRefused_) {
    image_ = SharedImage::Create(connection_, width_, height_);
    imageRefused_ = !image_;
  }
  if (image_) FreeBuffer();
  return image_ != nullptr;
}

bool SdlScreen::ComposesInto(const SDL_Surface* target) const {
  return scale_ == 1 && target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch % 4 == 0 &&
         target->w >= offsetX_ + width_ && target->h >= offsetY_ + height_;
}

bool SdlScreen::MakeBuffer() {
  if (source_) return true;
  frame_.assign(static_cast<size_t>(width_) * height_, 0);
  source_ = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), width_, height_, 32, width_ * 4,
                                               SDL_PIXELFORMAT_RGB888);
  return source_ != nullptr;
}

void SdlScreen::FreeBuffer() {
  if (source_) SDL_FreeSurface(source_);
  source_ = nullptr;
  frame_ = {};
}

// A resize replaces the window surface (SDL makes a new one on the next
// SDL_GetWindowSurface), and with it all that was composed: the display then
// composes the whole frame again (SurfaceLost).
Surface SdlScreen::BeginFrame() {
  if (!window_) return {};
  if (TakeSharedImage()) {
    lost_ = false;
    return {image_->Pixels(), image_->Pitch()};
  }
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return {};
  direct_ = ComposesInto(target);
  if (!direct_) {
    if (!MakeBuffer()) return {};
    lost_ = false;
    return {frame_.data(), width_};
  }
  FreeBuffer();
  if (clearWindow_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  lost_ = false;
  const int pitch = target->pitch / 4;
  return {static_cast<uint32_t*>(target->pixels) + static_cast<ptrdiff_t>(offsetY_) * pitch + offsetX_, pitch};
}

void SdlScreen::Present() {
  if (!pointerChosen_) SetPointerImage(nullptr);
  const unsigned long frameRequest = connection_.NextRequestNumber();
  if (image_) PutImage();
  else if (direct_) Send(changed_);
  else if (changed_.empty() || clearWindow_) Show({{0, 0, width_, height_}});
  else Show(changed_);
  changed_.clear();
  sentBoxes_ = 0;
  inputSinceShown_ = false;
  // The first frame after Open paints the whole window (Layout asked for
  // its margins): the exposures of its mapping are shown already.
  if (!opened_) {
    connection_.DropExposuresBefore(frameRequest);
    FinishOpening();
  }
}

void SdlScreen::FinishOpening() {
  opened_ = true;
  connection_.TuneInput();
}

// The boxes composed so far of a large frame go to the server while the rest
// is composed, so that its copy of them overlaps the conversion of the rest.
// The whole window, when it must go, goes at Present.
void SdlScreen::SendChanged() {
  if (!image_ || clearWindow_ || sentBoxes_ == changed_.size()) return;
  PutChanged();
  FlushConnection();
}

void SdlScreen::PutChanged() {
  for (; sentBoxes_ < changed_.size(); ++sentBoxes_) {
    const SDL_Rect& box = changed_[sentBoxes_];
    image_->Put(box.x, box.y, box.w, box.h, offsetX_, offsetY_);
  }
}

void SdlScreen::PutImage() {
  if (clearWindow_ || changed_.empty()) {
    image_->ClearAround(offsetX_, offsetY_, windowWidth_, windowHeight_);
    image_->Put(0, 0, width_, height_, offsetX_, offsetY_);
  } else {
    PutChanged();
  }
  clearWindow_ = false;
  // A frame after input is only sent: more input is likely to come, and with
  // it the server's word that it copied the frame. Frames with no input
  // between them (an animation, a timer) would wait for the server before
  // the image is written again anyway: asked now, the question goes with
  // the copies in one write rather than in one of its own.
  if (inputSinceShown_) FlushConnection();
  else image_->AwaitCopies();
}

void SdlScreen::Send(const std::vector<SDL_Rect>& boxes) {
  const bool wholeWindow = clearWindow_ || boxes.empty();
  clearWindow_ = false;
  if (wholeWindow) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  std::vector<SDL_Rect> places;
  places.reserve(boxes.size());
  for (const SDL_Rect& box : boxes)
    places.push_back({offsetX_ + box.x * scale_, offsetY_ + box.y * scale_, box.w * scale_, box.h * scale_});
  SDL_UpdateWindowSurfaceRects(window_, places.data(), static_cast<int>(places.size()));
}

void SdlScreen::Show(const std::vector<SDL_Rect>& boxes) {
  SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!target || !source_) return;
  if (clearWindow_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  for (SDL_Rect box : boxes) {
    SDL_Rect place{offsetX_ + box.x * scale_, offsetY_ + box.y * scale_, box.w * scale_, box.h * scale_};
    if (scale_ == 1) SDL_BlitSurface(source_, &box, target, &place);
    else SDL_BlitScaled(source_, &box, target, &place);
  }
  Send(boxes);
}

void SdlScreen::ShowAgain() {
  if (lost_) return;
  if (image_) PutImage();
  else if (direct_) SDL_UpdateWindowSurface(window_);
  else Show({{0, 0, width_, height_}});
}

// The display server draws the pointer: moving it shows no frame.
bool SdlScreen::SetPointerImage(const PointerImage* image) {
  if (!window_) return false;
  pointerChosen_ = true;
  if (image) {
    pointerPixels_.assign(image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height);
    pointer_ = *image;
    pointer_.pixels = pointerPixels_.data();
    if (ApplyPointer()) return true;
  }
  // No pointer, or one SDL cannot show: none is drawn.
  pointerPixels_.clear();
  SDL_ShowCursor(SDL_DISABLE);
  return image == nullptr;
}

bool SdlScreen::ApplyPointer() {
  SDL_Cursor* cursor = CursorFor(scale_);
  if (!cursor) return false;
  SDL_SetCursor(cursor);
  cursorScale_ = scale_;
  SDL_ShowCursor(SDL_ENABLE);
  return true;
}

SDL_Cursor* SdlScreen::CursorFor(int s) {
  const auto same = [&](const KeptCursor& kept) {
    return kept.scale == s && kept.width == pointer_.width && kept.height == pointer_.height &&
           kept.hotX == pointer_.hotX && kept.hotY == pointer_.hotY && kept.pixels == pointerPixels_;
  };
  if (const auto found = std::find_if(cursors_.begin(), cursors_.end(), same); found != cursors_.end()) {
    std::rotate(found, found + 1, cursors_.end());
    return cursors_.back().cursor;
  }
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormat(0, pointer_.width * s, pointer_.height * s, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return nullptr;
  for (int y = 0; y < image->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(image->pixels) + static_cast<ptrdiff_t>(y) * image->pitch);
    for (int x = 0; x < image->w; ++x) row[x] = pointer_.pixels[(y / s) * pointer_.width + x / s];
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(image, pointer_.hotX * s + s / 2, pointer_.hotY * s + s / 2);
  SDL_FreeSurface(image);
  if (!cursor) return nullptr;
  // The one used longest ago goes; it is not the one shown, which was used last.
  if (cursors_.size() == CursorsKept) {
    SDL_FreeCursor(cursors_.front().cursor);
    cursors_.erase(cursors_.begin());
  }
  cursors_.push_back({pointerPixels_, pointer_.width, pointer_.height, pointer_.hotX, pointer_.hotY, s, cursor});
  return cursor;
}

void SdlScreen::FlushConnection() {
  connection_.Flush();
  if (!connection_.Queued()) pumpedAt_ = SDL_GetTicks();
}

bool SdlScreen::PumpDue(Uint32 now) {
  const bool afterWait = !pumpedSinceWait_;
  if (!afterWait && now == pumpedAt_) return false;
  pumpedSinceWait_ = true;
  pumpedAt_ = now;
  if (!connection_.Usable()) return true;
  SendOwedRequests(now);
  return afterWait || connection_.InputReady();
}

// The requests left for the frame or the wait (the press's stamp of the user
// time, the change of its grab) are sent by the next frame or wait; a loop
// that polls for a long time without either sends them a refresh after.
void SdlScreen::SendOwedRequests(Uint32 now) {
  if (!connection_.Owed()) owedSince_ = now;
  else if (now - owedSince_ >= static_cast<Uint32>(refreshMs_)) FlushConnection();
}

void SdlScreen::ReadInput(Uint32 now) {
  if (connection_.Usable()) connection_.ReadSeparateMoves();
  const bool ownMoves = connection_.Usable() && !sdlQueued_ && !rightAlt_;
  int x = 0, y = 0;
  if (ownMoves) {
    connection_.Read();
    if (connection_.TakeMoves(x, y)) MoveTo(x, y, now);
  }
  if (!ownMoves || connection_.Queued() || now - sdlPumpedAt_ >= SdlChoresMs) {
    sdlPumpedAt_ = now;
    connection_.Pump();
  }
}

void SdlScreen::TakeSdlEvents() {
  constexpr int BatchSize = 16;
  SDL_Event batch[BatchSize];
  while (pending_.empty() && sdlQueued_) {
    sdlQueued_ = false;
    const int count = SDL_PeepEvents(batch, BatchSize, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (count == BatchSize) sdlQueued_ = true;
    for (int i = 0; i < count; ++i) Translate(batch[i]);
  }
}

// A new window's first read waits for its first frame (FinishOpening).
bool SdlScreen::Poll(Event& event) {
  if (!opened_ && window_ && pending_.empty()) {
    if (!readHeld_) {
      readHeld_ = true;
      return false;
    }
    FinishOpening();
  }
  if (pending_.empty()) {
    const Uint32 now = SDL_GetTicks();
    if (PumpDue(now)) ReadInput(now);
  }
  TakeSdlEvents();
  TakeSeparateMove();
  if (pending_.empty() && rightAlt_) ResolveRightAlt(nullptr);
  if (pending_.empty()) return false;
  event = pending_.front();
  pending_.pop_front();
  inputSinceShown_ = true;
  return true;
}

// A key held for its text stays ahead of the move.
void SdlScreen::TakeSeparateMove() {
  if (sdlQueued_ || rightAlt_ || !connection_.Usable() || connection_.Queued()) return;
  if (int x = 0, y = 0; connection_.TakeSeparateMove(x, y)) MoveTo(x, y, SDL_GetTicks());
}

void SdlScreen::PlaceAt(DisplayConnection::PointerInput input, int button, Uint32 timestamp) {
  if (int x = 0, y = 0; connection_.TakePlaceOf(input, button, x, y)) MoveTo(x, y, timestamp);
}

// Under the test clock no real time passes: the clock jumps instead.
void SdlScreen::Wait(long timeoutMs) {
  if (!pending_.empty() || timeoutMs <= 0) return;
  if (clock::IsTestClock()) {
    clock::Advance(timeoutMs);
    return;
  }
  const int timeout = static_cast<int>(std::min<long>(timeoutMs, INT_MAX));
  if (!connection_.Usable()) {
    SDL_WaitEventTimeout(nullptr, timeout);
    sdlQueued_ = true;
  } else if (!sdlQueued_) {
    connection_.Wait(timeout);
  }
  pumpedSinceWait_ = false;
}

void SdlScreen::WarpPointer(int x, int y) {
  if (!window_) return;
  pointerX_ = std::clamp(x, 0, width_ - 1);
  pointerY_ = std::clamp(y, 0, height_ - 1);
  const int windowX = offsetX_ + pointerX_ * scale_ + scale_ / 2, windowY = offsetY_ + pointerY_ * scale_ + scale_ / 2;
  if (connection_.Usable())
    connection_.Warp(windowX, windowY);
  else
    SDL_WarpMouseInWindow(window_, windowX, windowY);
}

// Pumping sends the claim of the clipboard to the system at once, so that
// another program pasting right after gets this text, not the one before.
bool SdlScreen::SetClipboard(const std::string& utf8) {
  if (SDL_SetClipboardText(utf8.c_str()) != 0) return false;
  SDL_PumpEvents();
  return true;
}

// SDL gives an empty text both for an empty clipboard and on failure.
bool SdlScreen::GetClipboard(std::string& utf8) {
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  utf8 = text;
  SDL_free(text);
  return true;
}

void SdlScreen::Translate(const SDL_Event& e) {
  if (rightAlt_ && e.type != SDL_TEXTINPUT) ResolveRightAlt(nullptr);
  switch (e.type) {
    case SDL_QUIT: {
      Event quit;
      quit.kind = EventKind::Quit;
      Deliver(quit, e.quit.timestamp);
      break;
    }
    case SDL_WINDOWEVENT: OnWindow(e.window); break;
    case SDL_DISPLAYEVENT: LearnRefresh(); break;
    case SDL_MOUSEMOTION: OnMotion(e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnButton(e.button); break;
    case SDL_MOUSEWHEEL: OnWheel(e.wheel); break;
    case SDL_SYSWMEVENT:
      if (int x = 0, y = 0; connection_.MoveIn(*e.syswm.msg, x, y)) MoveTo(x, y, e.syswm.timestamp);
      break;
    case SDL_KEYDOWN: OnKey(e.key); break;
    case SDL_TEXTINPUT: OnText(e.text); break;
    default: break;
  }
}

void SdlScreen::OnWindow(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED && width_ > 0) Layout();
  if (e.event == SDL_WINDOWEVENT_EXPOSED) ShowAgain();
  if (e.event == SDL_WINDOWEVENT_MOVED || e.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) LearnRefresh();
  if (e.event == SDL_WINDOWEVENT_ENTER) PlaceAt(DisplayConnection::PointerInput::Enter, 0, e.timestamp);
  if (e.event == SDL_WINDOWEVENT_LEAVE) PlaceAt(DisplayConnection::PointerInput::Leave, 0, e.timestamp);
  if (e.event == SDL_WINDOWEVENT_ENTER || e.event == SDL_WINDOWEVENT_FOCUS_GAINED) PointerMayBeLetGo();
  // On X the window keeps the pointer through a press, wherever it goes.
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST || (e.event == SDL_WINDOWEVENT_LEAVE && !connection_.Usable()))
    ReleaseHeldButtons(e.timestamp);
}

// SDL lets the pointer go when it sees it enter or the focus come: during a
// hold the pointer is taken again at once, else at the next press.
void SdlScreen::PointerMayBeLetGo() {
  if (heldButtons_ && connection_.Usable())
    connection_.KeepPressGrab(true);
  else
    pointerMayBeLetGo_ = true;
}

void SdlScreen::Hold(int buttons) {
  const bool starts = !heldButtons_ && buttons, ends = heldButtons_ && !buttons;
  heldButtons_ = buttons;
  if (!connection_.Usable() || (!starts && !ends)) return;
  if (starts) {
    connection_.KeepPressGrab(pointerMayBeLetGo_);
    pointerMayBeLetGo_ = false;
  } else {
    connection_.EndPressGrab();
  }
  SDL_EventState(SDL_SYSWMEVENT, starts ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::ReleaseHeldButtons(Uint32 timestamp) {
  for (const int button : {ButtonLeft, ButtonRight, ButtonMiddle}) {
    if (!(heldButtons_ & button)) continue;
    Hold(heldButtons_ & ~button);
    Event release;
    release.kind = EventKind::ButtonUp;
    release.button = button;
    Deliver(release, timestamp);
  }
}

void SdlScreen::OnMotion(const SDL_MouseMotionEvent& e) {
  const bool stale = staleMove_ && e.x == staleMove_->x && e.y == staleMove_->y;
  staleMove_.reset();
  if (!stale) MoveTo(e.x, e.y, e.timestamp);
}

void SdlScreen::MoveTo(int windowX, int windowY, Uint32 timestamp) {
  if (width_ <= 0) return;
  // Unchanged frame positions are no input: finer moves of a scaled window,
  // and the motion a warp causes.
  const int x = FrameX(windowX), y = FrameY(windowY);
  if (x == pointerX_ && y == pointerY_) return;
  pointerX_ = x;
  pointerY_ = y;
  Event motion;
  motion.kind = EventKind::Motion;
  Deliver(motion, timestamp);
}

// SDL gives a button the pointer's place as it knows it, which misses the
// moves ReadInput took: the pointer is where the last move left it, or with
// the moves on their own connection, where the server says it was. SDL's
// buttons 1 to 3 are the X server's.
void SdlScreen::OnButton(const SDL_MouseButtonEvent& e) {
  const int button = ButtonBit(e.button);
  if (!button || width_ <= 0) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  using Input = DisplayConnection::PointerInput;
  PlaceAt(down ? Input::Press : Input::Release, e.button, e.timestamp);
  // A release whose press the window never saw, or already released when
  // the mouse left, is no input.
  if (!down && !(heldButtons_ & button)) return;
  if (!down && e.windowID == 0 && e.x >= 0 && e.y >= 0 && e.x < windowWidth_ && e.y < windowHeight_)
    staleMove_ = SDL_Point{e.x, e.y};
  Hold(down ? heldButtons_ | button : heldButtons_ & ~button);
  Event press;
  press.kind = down ? EventKind::ButtonDown : EventKind::ButtonUp;
  press.button = button;
  Deliver(press, e.timestamp);
}

// A notch is a press of the X server's button 4 (away) or 5.
void SdlScreen::OnWheel(const SDL_MouseWheelEvent& e) {
  if (width_ <= 0 || e.y == 0) return;
  PlaceAt(DisplayConnection::PointerInput::Press, e.y > 0 ? 4 : 5, e.timestamp);
  Event wheel;
  wheel.kind = EventKind::Wheel;
  wheel.steps = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  Deliver(wheel, e.timestamp);
}

void SdlScreen::OnKey(const SDL_KeyboardEvent& e) {
  const int code = SdlKeyCode(e.keysym.scancode, e.keysym.sym, e.keysym.mod);
  dropText_ = code != 0;
  if (!code) return;
  if (recorder_ && code == CaptureMarkKey) {
    recorder_->Mark(static_cast<long>(e.timestamp));
    return;
  }
  if (code == InsertKey && !e.repeat) insert_ = !insert_;
  Event key;
  key.kind = EventKind::Key;
  key.key = code;
  const Uint16 mod = e.keysym.mod;
  if ((mod & KMOD_RALT) && !(mod & KMOD_LALT) && SdlTypesCharacter(e.keysym.scancode, mod)) {
    rightAlt_ = HeldKey{key, e.keysym.sym, e.timestamp};
    return;
  }
  Deliver(key, e.timestamp);
}

void SdlScreen::ResolveRightAlt(const char* text) {
  const HeldKey held = *rightAlt_;
  rightAlt_.reset();
  dropText_ = false;
  if (text && SdlIsOwnCharacter(text, held.sym)) Deliver(held.key, held.timestamp);
  else if (text) DeliverText(text, held.timestamp);
}

void SdlScreen::OnText(const SDL_TextInputEvent& e) {
  if (rightAlt_) {
    ResolveRightAlt(e.text);
    return;
  }
  if (dropText_) {
    dropText_ = false;
    return;
  }
  DeliverText(e.text, e.timestamp);
}

void SdlScreen::DeliverText(std::string_view text, Uint32 timestamp) {
  for (size_t pos = 0; pos < text.size();) {
    const int byte = console::NextCp437(text, pos);
    if (byte < 0) continue;
    Event key;
    key.kind = EventKind::Key;
    key.key = byte;
    Deliver(key, timestamp);
  }
}

void SdlScreen::Deliver(Event event, Uint32 timestamp) {
  event.x = pointerX_;
  event.y = pointerY_;
  // SDL's time of the event on the layer's clock (the test clock has none;
  // moves are not queued, so their time is never asked).
  if (!clock::IsTestClock() && event.kind != EventKind::Motion)
    event.atMs = clock::Milliseconds() - static_cast<long>(SDL_GetTicks() - std::min(timestamp, SDL_GetTicks()));
  if (event.kind != EventKind::Quit) event.kbstat = KbStat();
  if (recorder_) recorder_->Record(event, static_cast<long>(timestamp));
  // A move followed by another before it was taken tells nothing the later
  // one does not: the layer keeps only where the pointer is.
  if (event.kind == EventKind::Motion && !pending_.empty() && pending_.back().kind == EventKind::Motion)
    pending_.back() = std::move(event);
  else
    pending_.push_back(std::move(event));
}

// True when SDL_VIDEODRIVER (one name or a comma-separated list) names driver.
bool DriverAskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  const std::string_view list(asked), name(driver);
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, comma - start);
    if (item.size() == name.size() && SDL_strncasecmp(item.data(), driver, name.size()) == 0) return true;
    start = comma + 1;
  }
  return false;
}

// SDL falls back to drivers that show nothing when no display can be had: a
// program would then run unseen for ever. They serve only when asked for.
bool ShowsNothing(const char* driver) {
  return driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0) &&
         !DriverAskedFor(driver);
}

// Whether an executable file named name is in a folder of the PATH or in
// fallback.
bool OnPath(const std::string& name, const std::string& fallback) {
  const char* path = std::getenv("PATH");
  std::string folders = fallback + ":" + (path ? path : "");
  for (size_t start = 0; start <= folders.size();) {
    const size_t colon = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, colon - start);
    if (access(((folder.empty() ? "." : folder) + "/" + name).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// SDL's start opens the D-Bus session bus (for input methods and the screen
// saver). With none named in the environment nor at its usual place, the
// D-Bus library has dbus-launch look for one or start it: a fork, a search
// of the PATH and a wait. Where dbus-launch is not installed that can only
// fail, and SDL is told for the time of its start that there is no bus
// (SDL does not ask again); the environment is left as it was.
class NoSessionBusLaunch {
 public:
  NoSessionBusLaunch() : told_(BusLaunchWouldFail()) {
    if (told_) setenv(BusVariable, "disabled:", 1);
  }
  ~NoSessionBusLaunch() {
    if (told_) unsetenv(BusVariable);
  }
  NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
  NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

 private:
  static constexpr const char* BusVariable = "DBUS_SESSION_BUS_ADDRESS";
  static bool BusLaunchWouldFail() {
    if (std::getenv(BusVariable)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0) return false;
    return !OnPath("dbus-launch", "/usr/bin");
  }
  const bool told_;
};

}  // namespace

std::unique_ptr<Backend> OpenSdlScreen(const std::string& recordPath, std::string& error) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The click that gives the window the focus is a click like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // X itself gives the pressed window the pointer until the buttons are up;
  // SDL's capture would wait for the server twice at each press and release.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  const bool started = [] {
    NoSessionBusLaunch noLaunch;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  if (!started) {
    error = std::string("no display can be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver)) {
    error = std::string("no display can be opened (SDL found only its ") + driver + " driver, which shows nothing)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto recorder = std::make_unique<Recorder>();
  std::string recordError;
  if (!recordPath.empty() && !recorder->Open(recordPath, static_cast<long>(SDL_GetTicks()), recordError))
    std::fprintf(stderr, "orvex: %s; the session is not recorded\n", recordError.c_str());
  return std::make_unique<SdlScreen>(recorder->IsOpen() ? std::move(recorder) : nullptr);
}

}  // namespace platform::screen
