#pragma once
#include <cmath>

namespace kova {

// The page a horizontally paged view shows at a content offset: a page counts as shown once
// the offset has passed half of the page before it.
inline int pageAtOffset(int offset, int pageWidth) { return int(std::floor((offset - pageWidth * 0.5) / pageWidth)) + 1; }

// Three recycled page views around the shown one. Moving one page on turns the previous view
// into the next one (and one page back the reverse), so only the page that comes into reach
// needs drawing; a longer jump keeps the views where they are.
template <typename T>
void rotatePages(int from, int to, T*& prev, T*& current, T*& next)
{
    if (to == from + 1) {
        T* oldPrev = prev;
        prev = current;
        current = next;
        next = oldPrev;
    } else if (to == from - 1) {
        T* oldNext = next;
        next = current;
        current = prev;
        prev = oldNext;
    }
}

} // namespace kova
