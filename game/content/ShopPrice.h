// ShopPrice: what something in the garage's upgrade shop costs — a number of
// coins ("Currency"), or of gems where the shop's file says "gems". ShopData
// reads them; the shop components charge them.
#pragma once

namespace game {

struct ShopPrice {
    int amount = 0;
    bool gems = false;

    /// Nothing to pay: owned as soon as it is shown.
    bool free() const { return amount <= 0; }
};

}  // namespace game
