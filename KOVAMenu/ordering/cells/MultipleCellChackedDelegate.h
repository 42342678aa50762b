#pragma once

class list_item_multiple_choice;

// Told of every tick change of a multiple-choice row. Optional.
class MultipleCellChackedDelegate {
public:
    virtual ~MultipleCellChackedDelegate() = default;
    virtual void ItemChecked(list_item_multiple_choice* cell) { (void)cell; }
};
