#pragma once

// Told which skin (1 to 6) was picked in the skin strip.
class SkinsSelectorDelegate {
public:
    virtual ~SkinsSelectorDelegate() = default;
    virtual void selectSkins(int skin) { (void)skin; }
};
