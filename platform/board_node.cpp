#include "platform/board_node.h"

#include "platform/backend.h"

std::unique_ptr<BoardNode> OpenBoardNode() { return CurrentBackend().GetBoard().Open(); }
