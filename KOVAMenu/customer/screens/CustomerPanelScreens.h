#pragma once

// The guest screens around the menu: dish film, call service, corporation and discount
// pages, page list and more options, made by name.
namespace CustomerPanelScreens {
void registerScreens();
}
