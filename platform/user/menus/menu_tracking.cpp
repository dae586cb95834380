/*
 * Runs a modal menu loop for a window's menu bar, its system menu or a free pop-up. An entry
 * function builds a tracker on its stack and takes it through begin, a start method, run and end;
 * when there is no bar item to start on, it goes from begin straight to end. While run pumps the
 * queue, intercept turns keyboard and mouse messages into highlight changes, opened or closed
 * pop-ups, or a choice. Open pop-ups form a stack with the root first, and their windows paint
 * from it through the active tracker. A chosen command is only recorded during the loop; end posts
 * it once the pop-ups are gone.
 */
#include "platform/user/menus/menu_tracking.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/user/controls/control_support.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_layout.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/menus/popup_menu_window.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window.h"

namespace user {

namespace {

// Returned by reference so that setMenuHelpHandler can replace the stored handler; an empty one
// means F1 just closes the menu.
MenuHelpHandler& helpHandler() {
  static MenuHelpHandler handler;
  return handler;
}

// One open pop-up. The layout is kept from the moment of opening, so painting, hit testing and
// submenu placement all use the same boxes. A highlight of -1 means no item.
struct Level {
  HMENU menu = 0;
  HWND window = 0;
  POINT origin;  // screen position of the window
  PopupLayout layout;
  int highlighted = -1;
};

class MenuTracker;
// Set from begin to end. The entry functions refuse to start while it is set, and pop-up windows
// find their contents through it.
MenuTracker* activeTracker = nullptr;

RECT rect(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
              static_cast<std::int16_t>(b)};
}

class MenuTracker {
 public:
  MenuTracker(HWND owner, HMENU bar, bool system) : owner_(owner), bar_(bar), system_(system) {}

  HWND owner() const { return owner_; }
  int barHighlight() const { return barHighlight_; }
  // The pointer goes into the level stack, so it holds only until a pop-up is opened or closed.
  const Level* levelOf(HWND window) const {
    for (const Level& l : levels_)
      if (l.window == window) return &l;
    return nullptr;
  }

  // Needs setRoot first when there is no bar, because WM_INITMENU carries the bar or, failing
  // that, the root pop-up. Capture goes to the owner so that mouse input outside its windows
  // reaches the loop too.
  void begin() {
    openedAt_ = GetTickCount();
    previous_ = activeTracker;
    activeTracker = this;
    SetCapture(owner_);
    HMENU first = bar_ ? bar_ : rootPopup_;
    SendMessage(owner_, WM_INITMENU, first, 0);
  }

  void startBar(int item, bool open, bool highlightFirst) {
    setBarHighlight(item);
    if (open) openBarPopup(highlightFirst);
  }

  void startPopup(HMENU menu, POINT at, bool highlightFirst) { openPopup(menu, 0, at, highlightFirst); }

  void setRoot(HMENU root) { rootPopup_ = root; }

  // Ends on a choice, a cancel or the destruction of the owner. When pumpUntil reports false the
  // menu is closed as by a cancel.
  void run() {
    bool running = pumpUntil([this] { return finished_ || !IsWindow(owner_); },
                             [this](const MSG& msg) { return intercept(msg); });
    if (!running) cancel();
  }

  // Input belongs to the menu while it is up; everything else is dispatched.
  bool intercept(const MSG& msg) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        WORD vk = msg.wParam;
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
          // A letter key picks by access key; the character it may also type is the same choice.
          unsigned char ch = static_cast<unsigned char>(vk >= 'A' && vk <= 'Z' ? vk + 32 : vk);
          // Remembers the lower-case form, so 'F' (0x46) becomes 'f' (0x66). The WM_CHAR that
          // follows for the same key is then swallowed below; otherwise one key press would open a
          // pop-up and also pick an item in it.
          typedAhead_ = ch;
          onChar(ch);
        } else {
          onKey(vk);
        }
      } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        unsigned char ch = static_cast<unsigned char>(msg.wParam);
        unsigned char folded = (ch >= 'A' && ch <= 'Z') ? static_cast<unsigned char>(ch + 32) : ch;
        if (typedAhead_ && folded == typedAhead_) typedAhead_ = 0;
        else onChar(ch);
      }
      return true;
    }
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)) {
      onMouse(msg);
      return true;
    }
    return false;
  }

  // Takes the menu down in a fixed order: pop-ups from the deepest up, then capture, bar highlight
  // and active tracker, and only then the messages to the owner. By the time the help handler
  // runs, inMenuLoop no longer reports this loop.
  void end() {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) DestroyWindow(it->window);
    levels_.clear();
    if (GetCapture() == owner_) ReleaseCapture();
    int wasHighlighted = barHighlight_;
    // Cleared before the redraw, which paints whatever this field holds.
    barHighlight_ = -1;
    if (bar_ && wasHighlighted >= 0 && IsWindow(owner_)) redrawBar();
    activeTracker = previous_;
    if (typedAhead_) dropTypedCharacter(typedAhead_);
    // The owner may have been destroyed during the loop, and nothing is sent to it then.
    if (!IsWindow(owner_)) return;
    // Flags of 0xFFFF with a zero menu are how WM_MENUSELECT says that the menu has closed.
    SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (helpItem_) {
      if (helpHandler()) helpHandler()(owner_, helpItem_->first, helpItem_->second);
      return;
    }
    // Posted rather than sent, so the owner handles the command from its queue. A zero id means
    // nothing was chosen and posts nothing.
    if (chosen_) PostMessage(owner_, chosenSystem_ ? WM_SYSCOMMAND : WM_COMMAND, chosen_, 0);
  }

 private:
  // ---- the bar ----
  Menu* barMenu() const { return MenuTable::system().find(bar_); }

  // The bar lies directly above the client area, so its bottom edge is the client origin. With the
  // origin at y 60 and a bar 20 high, it spans 40 to 60.
  RECT barScreenRect() const {
    POINT origin{0, 0};
    ClientToScreen(owner_, &origin);
    RECT client;
    GetClientRect(owner_, &client);
    int height = layoutMenuBar(bar_, client.right).height;
    return rect(origin.x, origin.y - height, origin.x + client.right, origin.y);
  }

  std::vector<ItemBox> barItemsOnScreen() const {
    RECT bar = barScreenRect();
    std::vector<ItemBox> items = layoutMenuBar(bar_, bar.right - bar.left).items;
    for (ItemBox& b : items) OffsetRect(&b.rect, bar.left, bar.top);
    return items;
  }

  void redrawBar() {
    RECT bar = barScreenRect();
    RECT window;
    GetWindowRect(owner_, &window);
    // A window DC counts from the window's top left corner, so the screen rectangle is shifted by
    // the window's position.
    OffsetRect(&bar, -window.left, -window.top);
    HDC hdc = GetWindowDC(owner_);
    if (!hdc) return;
    paintMenuBar(hdc, bar_, bar, barHighlight_);
    ReleaseDC(owner_, hdc);
  }

  void setBarHighlight(int index) {
    // Staying on the same item neither repaints nor repeats WM_MENUSELECT.
    if (index == barHighlight_) return;
    barHighlight_ = index;
    redrawBar();
    if (index >= 0) {
      const MenuItem& item = barMenu()->items[static_cast<std::size_t>(index)];
      notifySelect(bar_, item, false);
    }
  }

  // Visible bar items in order, as positions.
  std::vector<int> barOrder() const {
    std::vector<int> order;
    // Only the indices are used here, so the layout gets the widest signed 16-bit width instead of
    // the real one.
    for (const ItemBox& b : layoutMenuBar(bar_, 0x7FFF).items) order.push_back(b.index);
    std::sort(order.begin(), order.end());
    return order;
  }

  void stepBar(int delta) {
    std::vector<int> order = barOrder();
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), barHighlight_);
    int at = it == order.end() ? 0 : static_cast<int>(it - order.begin());
    int n = static_cast<int>(order.size());
    // Read before closeFrom empties the stack; it decides whether the neighbouring item opens its
    // pop-up as well.
    bool wasOpen = !levels_.empty();
    closeFrom(0);
    // Adding n before the second remainder keeps the result in range for a negative step. With
    // three items, going left from 0 gives (-1 % 3 + 3) % 3 = 2, and going right from 2 gives 0.
    setBarHighlight(order[static_cast<std::size_t>(((at + delta) % n + n) % n)]);
    if (wasOpen) openBarPopup(true);
  }

  void openBarPopup(bool highlightFirst) {
    if (barHighlight_ < 0) return;
    const MenuItem& item = barMenu()->items[static_cast<std::size_t>(barHighlight_)];
    if (!item.isPopup() || item.isInactive()) return;
    for (const ItemBox& b : barItemsOnScreen())
      if (b.index == barHighlight_) {
        openPopup(item.popup, barHighlight_, POINT{b.rect.left, b.rect.bottom}, highlightFirst);
        return;
      }
  }

  // A bar item without a pop-up is chosen like a pop-up item.
  void chooseBarItem() {
    if (barHighlight_ < 0) return;
    const MenuItem& item = barMenu()->items[static_cast<std::size_t>(barHighlight_)];
    if (item.isPopup()) openBarPopup(true);
    else if (!item.isInactive()) choose(item.id);
  }

  // ---- pop-ups ----
  void openPopup(HMENU menu, int indexInParent, POINT at, bool highlightFirst) {
    // Sent before the layout is made, so items the program greys, hides or adds in answer are
    // measured and drawn as they now are. The low word is the position in the parent, the high
    // word marks the system menu.
    SendMessage(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(static_cast<WORD>(indexInParent), system_ ? 1 : 0));
    // The program's answer may have ended the loop or destroyed the menu, so both are checked
    // again before a window is made.
    if (finished_ || !IsMenu(menu)) return;
    // Runs after the program's handler, so the window's state has the last word on the standard
    // items it covers.
    if (system_) updateSystemMenuStatesIfSystem(menu);
    Level level;
    level.menu = menu;
    level.layout = layoutPopup(menu);
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    // Shifts the pop-up left to fit. On a screen 640 wide, a pop-up 200 wide asked for at 500
    // opens at 440; one wider than the screen starts at 0.
    int x = std::clamp<int>(at.x, 0, std::max(0, screenW - level.layout.size.cx));
    int y = at.y;
    if (y + level.layout.size.cy > screenH) y = std::max(0, screenH - level.layout.size.cy);
    level.origin = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    level.window = createPopupMenuWindow(owner_, x, y, level.layout.size.cx, level.layout.size.cy);
    // The level has to be on the stack before UpdateWindow, because painting looks it up by its
    // window and draws nothing if it isn't found.
    levels_.push_back(level);
    if (highlightFirst) stepHighlight(levels_.back(), 1, true);
    UpdateWindow(levels_.back().window);
  }

  void updateSystemMenuStatesIfSystem(HMENU menu) {
    if (menu == MenuTable::system().systemMenuOf(owner_)) updateSystemMenuStates(owner_, menu);
  }

  void closeFrom(std::size_t depth) {
    while (levels_.size() > depth) {
      DestroyWindow(levels_.back().window);
      levels_.pop_back();
    }
  }

  // Greyed items count as selectable: they can be highlighted and reported, and choosing is
  // refused later by isInactive.
  bool selectable(const MenuItem& item) const { return !item.hidden && !item.isSeparator(); }

  // An index of -1 clears the highlight and repaints without sending WM_MENUSELECT.
  void setHighlight(Level& level, int index, bool byMouse) {
    if (level.highlighted == index) return;
    level.highlighted = index;
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
    if (index >= 0) {
      const MenuItem& item = MenuTable::system().find(level.menu)->items[static_cast<std::size_t>(index)];
      notifySelect(level.menu, item, byMouse);
    }
  }

  // Tries each position at most once, wrapping at the ends, and stops at the first selectable one.
  // With item 1 hidden and item 2 a separator, Down from 0 lands on 3. From the start, Down begins
  // at -1 and Up at n, so the first positions tried are 0 and n - 1.
  void stepHighlight(Level& level, int delta, bool fromStart) {
    Menu* menu = MenuTable::system().find(level.menu);
    int n = static_cast<int>(menu->items.size());
    if (n == 0) return;
    int at = fromStart ? (delta > 0 ? -1 : n) : level.highlighted;
    for (int k = 0; k < n; ++k) {
      at = ((at + delta) % n + n) % n;
      if (selectable(menu->items[static_cast<std::size_t>(at)])) {
        setHighlight(level, at, false);
        return;
      }
    }
  }

  void notifySelect(HMENU menu, const MenuItem& item, bool byMouse) {
    UINT flags = static_cast<UINT>(item.flags | MF_HILITE | (item.isPopup() ? MF_POPUP : 0) |
                                   (byMouse ? MF_MOUSESELECT : 0) | (system_ ? MF_SYSMENU : 0));
    // Keeps exactly what the message carries, since F1 passes this pair to the help handler.
    lastSelect_ = {item.isPopup() ? item.popup : item.id, flags};
    SendMessage(owner_, WM_MENUSELECT, item.isPopup() ? item.popup : item.id, MAKELPARAM(flags, menu));
  }

  // Enter, a click, or an access key on an item of the deepest pop-up at `depth`.
  void activate(std::size_t depth, int index, bool highlightFirst) {
    Level& level = levels_[depth];
    const MenuItem& item = MenuTable::system().find(level.menu)->items[static_cast<std::size_t>(index)];
    setHighlight(level, index, !highlightFirst);
    if (item.isPopup()) {
      closeFrom(depth + 1);
      openSubmenu(depth, highlightFirst);
      return;
    }
    if (!item.isInactive()) choose(item.id);
  }

  // Works from the level's current highlight, so callers set that first.
  void openSubmenu(std::size_t depth, bool highlightFirst) {
    Level& level = levels_[depth];
    const MenuItem& item = MenuTable::system().find(level.menu)->items[static_cast<std::size_t>(level.highlighted)];
    if (!item.isPopup() || item.isInactive()) return;
    for (const ItemBox& b : level.layout.items)
      if (b.index == level.highlighted) {
        // The submenu starts level with its item and overlaps the parent by two pixels. With the
        // parent at x 100 and a box ending at 150, it opens at 248.
        POINT at{static_cast<std::int16_t>(level.origin.x + b.rect.right - 2),
                 static_cast<std::int16_t>(level.origin.y + b.rect.top)};
        openPopup(item.popup, level.highlighted, at, highlightFirst);
        return;
      }
  }

  // Only records the choice and stops the loop; end does the posting.
  void choose(UINT id) {
    chosen_ = id;
    chosenSystem_ = system_;
    finished_ = true;
  }

  void cancel() { finished_ = true; }

  // ---- input ----
  void onKey(WORD key) {
    switch (key) {
      case VK_ESCAPE:
        // With a bar, Escape on the last pop-up returns to the highlighted bar item and a second
        // Escape leaves. Without a bar, closing the root pop-up ends the loop.
        if (levels_.empty() || (!bar_ && levels_.size() == 1)) return cancel();
        closeFrom(levels_.size() - 1);
        return;
      case VK_MENU:
      case VK_F10: return cancel();
      case VK_F1:
        // Both halves are zero until some item has been highlighted, and F1 does nothing then.
        if (lastSelect_.first || lastSelect_.second) {
          helpItem_ = lastSelect_;
          cancel();
        }
        return;
      case VK_UP:
      case VK_DOWN:
        if (levels_.empty()) return openBarPopup(true);
        // With nothing highlighted, Down starts at the top and Up at the bottom.
        stepHighlight(levels_.back(), key == VK_DOWN ? 1 : -1, levels_.back().highlighted < 0);
        return;
      case VK_LEFT:
        // Left closes a submenu and returns to its parent. In a lone pop-up without a bar it does
        // nothing, and in the first pop-up under a bar it moves to the neighbouring bar item.
        if (levels_.size() > 1 || (!bar_ && !levels_.empty())) {
          if (levels_.size() > 1) closeFrom(levels_.size() - 1);
          return;
        }
        if (bar_) stepBar(-1);
        return;
      case VK_RIGHT:
        if (!levels_.empty() && levels_.back().highlighted >= 0) {
          const MenuItem& item = MenuTable::system()
                                     .find(levels_.back().menu)
                                     ->items[static_cast<std::size_t>(levels_.back().highlighted)];
          // An item with a submenu keeps Right for itself, even when it is greyed and nothing
          // opens.
          if (item.isPopup()) return openSubmenu(levels_.size() - 1, true);
        }
        if (bar_) stepBar(1);
        return;
      case VK_RETURN:
        if (levels_.empty()) return chooseBarItem();
        if (levels_.back().highlighted >= 0) activate(levels_.size() - 1, levels_.back().highlighted, true);
        return;
      default: return;
    }
  }

  void onChar(unsigned char ch) {
    // Control characters are dropped; Enter and Escape act through their key-down messages.
    if (ch < 0x20) return;
    // Access keys are looked up in the deepest open pop-up only, or on the bar when none is open.
    // The first match in menu order wins.
    if (levels_.empty()) {
      Menu* bar = barMenu();
      if (!bar) return;
      for (int i : barOrder())
        if (hasAccessKey(parseMenuCaption(bar->items[static_cast<std::size_t>(i)].text), ch)) {
          setBarHighlight(i);
          return chooseBarItem();
        }
      return;
    }
    Level& level = levels_.back();
    Menu* menu = MenuTable::system().find(level.menu);
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
      const MenuItem& item = menu->items[i];
      if (selectable(item) && hasAccessKey(parseMenuCaption(item.text), ch))
        return activate(levels_.size() - 1, static_cast<int>(i), true);
    }
  }

  POINT screenPointOf(const MSG& msg) const {
    // The cast to a signed 16-bit value keeps points left of or above the origin negative: 0xFFFF
    // reads as -1.
    POINT p{static_cast<std::int16_t>(LOWORD(static_cast<std::uint32_t>(msg.lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<std::uint32_t>(msg.lParam)))};
    // Client-area messages carry coordinates of their window, while the non-client ones are
    // already in screen coordinates.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.hwnd) ClientToScreen(msg.hwnd, &p);
    return p;
  }

  // The deepest pop-up under the point, -1 when none.
  int levelAt(POINT p) const {
    // Searched from the deepest level because a submenu overlaps its parent, and the one opened
    // last should get the point.
    for (int d = static_cast<int>(levels_.size()) - 1; d >= 0; --d) {
      const Level& l = levels_[static_cast<std::size_t>(d)];
      RECT r = rect(l.origin.x, l.origin.y, l.origin.x + l.layout.size.cx, l.origin.y + l.layout.size.cy);
      if (PtInRect(&r, p)) return d;
    }
    return -1;
  }

  int popupItemAt(const Level& l, POINT p) const {
    POINT local{static_cast<std::int16_t>(p.x - l.origin.x), static_cast<std::int16_t>(p.y - l.origin.y)};
    const ItemBox* box = itemAt(l.layout.items, local);
    if (!box) return -1;
    const MenuItem& item = MenuTable::system().find(l.menu)->items[static_cast<std::size_t>(box->index)];
    // A separator counts as no item, so moving over it clears the highlight and releasing on it
    // does nothing.
    return item.isSeparator() ? -1 : box->index;
  }

  int barItemAt(POINT p) const {
    if (!bar_) return -1;
    for (const ItemBox& b : barItemsOnScreen())
      if (PtInRect(&b.rect, p)) return b.index;
    return -1;
  }

  void onMouse(const MSG& msg) {
    POINT p = screenPointOf(msg);
    bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                msg.message == WM_NCRBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK;
    bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP || msg.message == WM_RBUTTONUP ||
              msg.message == WM_NCRBUTTONUP;
    bool move = msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE;
    // Comes first, because a click on the icon would otherwise count as a click outside the menu
    // and merely cancel it.
    if (down && restoresIcon(msg, p)) return;
    if (down) buttonHeld_ = true;
    if (up) buttonHeld_ = false;
    int depth = levelAt(p);
    if (depth >= 0) {
      Level& level = levels_[static_cast<std::size_t>(depth)];
      int index = popupItemAt(level, p);
      if (move || down) {
        // Everything below the pop-up under the pointer is closed before the highlight moves, so
        // the stack follows the path to the current item.
        closeFrom(static_cast<std::size_t>(depth) + 1);
        setHighlight(level, index, true);
        if (index >= 0) openSubmenu(static_cast<std::size_t>(depth), false);
      } else if (up && index >= 0) {
        // Releasing the button chooses, so a press on the bar can be dragged to an item and let go
        // there.
        activate(static_cast<std::size_t>(depth), index, false);
      }
      return;
    }
    int barIndex = barItemAt(p);
    if (barIndex >= 0) {
      // A press always acts on the bar. A move does so only onto another item, and only with a
      // button held or a pop-up already open.
      if (down || ((move && (buttonHeld_ || !levels_.empty())) && barIndex != barHighlight_)) {
        // Pressing the title of the open pop-up closes it but keeps the loop running with the
        // title highlighted.
        if (down && barIndex == barHighlight_ && !levels_.empty()) {
          closeFrom(0);
          return;
        }
        closeFrom(0);
        setBarHighlight(barIndex);
        const MenuItem& item = barMenu()->items[static_cast<std::size_t>(barIndex)];
        if (item.isPopup()) openBarPopup(false);
      } else if (up && barIndex == barHighlight_ && levels_.empty()) {
        chooseBarItem();
      }
      return;
    }
    // A press outside closes the menu and is consumed with it. A release outside changes nothing,
    // so letting go off the menu leaves it open.
    if (down) cancel();
  }

  // The first click on an icon opened its system menu; a second one on the icon within the
  // double-click time is the double click that restores the window.
  bool restoresIcon(const MSG& msg, POINT p) {
    // With a double-click time of 500 ms and the menu opened at 1000, a press at 1300 restores the
    // window, while one at 1600 is an ordinary click.
    if (!system_ || !IsIconic(owner_) || msg.time - openedAt_ > GetDoubleClickTime()) return false;
    RECT icon;
    GetWindowRect(owner_, &icon);
    if (!PtInRect(&icon, p)) return false;
    cancel();
    PostMessage(owner_, WM_SYSCOMMAND, SC_RESTORE, 0);
    return true;
  }

  HWND owner_;
  HMENU bar_;
  std::uint32_t openedAt_ = 0;
  // Used only for WM_INITMENU when there is no bar.
  HMENU rootPopup_ = 0;
  bool system_;
  int barHighlight_ = -1;
  std::vector<Level> levels_;
  bool finished_ = false;
  bool buttonHeld_ = false;
  unsigned char typedAhead_ = 0;
  UINT chosen_ = 0;
  bool chosenSystem_ = false;
  std::pair<UINT, UINT> lastSelect_{0, 0};
  std::optional<std::pair<UINT, UINT>> helpItem_;
  MenuTracker* previous_ = nullptr;
};

// An icon's menu starts at its bottom left corner; otherwise the point lies inside the frame, one
// pixel above the caption's lower edge. With the top at 100, a frame of 4 and a caption of 20, y
// is 123. openPopup still moves it to fit the screen.
POINT systemMenuPoint(HWND owner) {
  RECT window;
  GetWindowRect(owner, &window);
  if (IsIconic(owner)) return POINT{window.left, window.bottom};
  DWORD style = static_cast<DWORD>(GetWindowLong(owner, GWL_STYLE));
  int frameX = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
  int frameY = (style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYBORDER);
  return POINT{static_cast<std::int16_t>(window.left + frameX),
               static_cast<std::int16_t>(window.top + frameY + GetSystemMetrics(SM_CYCAPTION) - 1)};
}

}  // namespace

void trackMenuBar(HWND owner, bool byMouse, POINT screenPoint, unsigned char accessKey) {
  HMENU bar = GetMenu(owner);
  Menu* menu = MenuTable::system().find(bar);
  if (!menu || activeTracker) return;
  MenuTracker tracker(owner, bar, false);
  // WM_INITMENU goes out before the bar is laid out, so captions the program changes there count
  // in the layouts below.
  tracker.begin();
  int start = -1;
  bool open = false;
  MenuBarLayout layout = layoutMenuBar(bar, 0x7FFF);
  if (byMouse) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    RECT client;
    GetClientRect(owner, &client);
    // The hit test needs the layout at the real client width, since that decides where the items
    // are drawn.
    MenuBarLayout onScreen = layoutMenuBar(bar, client.right);
    POINT local{static_cast<std::int16_t>(screenPoint.x - origin.x),
                static_cast<std::int16_t>(screenPoint.y - (origin.y - onScreen.height))};
    if (const ItemBox* box = itemAt(onScreen.items, local)) start = box->index;
    open = true;
  } else if (accessKey) {
    for (const ItemBox& b : layout.items)
      if (hasAccessKey(parseMenuCaption(menu->items[static_cast<std::size_t>(b.index)].text), accessKey)) {
        start = b.index;
        break;
      }
    open = start >= 0;
    if (start < 0) {
      // No item has this access key. end still runs, to undo begin's capture and send the closing
      // WM_MENUSELECT.
      tracker.end();
      return;
    }
  } else if (!layout.items.empty()) {
    // Takes the lowest menu position, in whatever order the layout lists its boxes.
    start = std::min_element(layout.items.begin(), layout.items.end(), [](const ItemBox& a, const ItemBox& b) {
              return a.index < b.index;
            })->index;
  }
  if (start < 0) {
    tracker.end();
    return;
  }
  const MenuItem& item = menu->items[static_cast<std::size_t>(start)];
  tracker.startBar(start, open && item.isPopup(), !byMouse);
  tracker.run();
  tracker.end();
}

void trackSystemMenu(HWND owner, bool byMouse) {
  if (activeTracker) return;
  HMENU menu = GetSystemMenu(owner, FALSE);
  if (!menu) return;
  MenuTracker tracker(owner, 0, true);
  // Must precede begin, which reports this menu in WM_INITMENU.
  tracker.setRoot(menu);
  tracker.begin();
  tracker.startPopup(menu, systemMenuPoint(owner), !byMouse);
  tracker.run();
  tracker.end();
}

void trackPopup(HWND owner, HMENU menu, POINT screenPoint) {
  if (activeTracker || !IsMenu(menu)) return;
  MenuTracker tracker(owner, 0, false);
  tracker.setRoot(menu);
  tracker.begin();
  // Opens without a highlight, so the first Down goes to the first selectable item.
  tracker.startPopup(menu, screenPoint, false);
  tracker.run();
  tracker.end();
}

int highlightedBarItem(HWND owner) {
  // Also -1 while the owner's system menu or a free pop-up is up, because the bar highlight is
  // never set there.
  return activeTracker && activeTracker->owner() == owner ? activeTracker->barHighlight() : -1;
}

bool inMenuLoop() { return activeTracker != nullptr; }

void setMenuHelpHandler(MenuHelpHandler handler) { helpHandler() = std::move(handler); }

void paintPopupMenuWindow(HWND window, HDC hdc) {
  if (!activeTracker) return;
  if (const Level* level = activeTracker->levelOf(window))
    paintPopup(hdc, level->menu, level->layout, level->highlighted);
}

}  // namespace user

// Returns only after the menu has closed, and TRUE does not mean that something was chosen: the
// command arrives as a posted WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
  user::PopupLayout layout = user::layoutPopup(menu);
  // Moves x from the alignment point to the left edge. For x 300 and a width of 120, centring
  // gives 240 and right alignment 180.
  if (flags & TPM_CENTERALIGN) x -= layout.size.cx / 2;
  else if (flags & TPM_RIGHTALIGN) x -= layout.size.cx;
  user::trackPopup(owner, menu, POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  return TRUE;
}
