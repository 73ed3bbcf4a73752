#pragma once

#include <array>
#include <string>

#include "engine/scene/node.h"

namespace tamwick {

class Image;

// The four portraits of the story page, by slot number from 1 to 4. The speaker is large and bright, listeners are
// smaller and grey. Any other number changes no picture.
class PortraitSlots {
public:
    // What a speech does to its slot.
    struct Change {
        bool picChanged = false;
        bool wasEmpty = false;
        bool speakerChanged = false;

        bool Any() const { return picChanged || wasEmpty || speakerChanged; }
    };

    static bool IsSlot(int slot) { return slot >= 1 && slot <= kSlots; }
    static bool IsLeft(int slot) { return slot == 1 || slot == 2; }

    // 0 is nobody.
    int m_CurSpeakNpcNo = 0;

    void Bind(const Node& page);
    void Reset();

    // Sets the slot up for a speech; CorPlayNPCShow then animates the change.
    Change GiveTheWord(int slot, const std::string& picName);
    Sequence CorPlayNPCShow(int slot, Change change);
    // Empties the slot within the call that starts it.
    Sequence CorPlayNPCHide(int slot);
    Sequence CorShowNpcPic_OnlyShow(int slot, std::string picName, float delay);

private:
    static constexpr int kSlots = 4;

    struct Slot {
        Ref<Image> image;
        std::string picName;  // empty while nobody is there
    };

    Slot& At(int slot) { return m_Slots[slot - 1]; }
    Node& NodeAt(int slot);
    void PutUp(int slot, bool wasEmpty, Color color);
    void SetX(int slot, float x);
    Sequence CorNPCShow_OnlyShow(int slot, bool wasEmpty);

    std::array<Slot, kSlots> m_Slots;
};

}  // namespace tamwick
