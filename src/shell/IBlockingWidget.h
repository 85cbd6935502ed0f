// IBlockingWidget: an animated object that holds the input blocker while it moves.
#pragma once

namespace UI {

// The board's crystal sockets implement it to hook the blocker while they fall.
class IBlockingWidget {
public:
    virtual ~IBlockingWidget() = default;
    virtual bool IsMovingNow() const = 0;
};

} // namespace UI
