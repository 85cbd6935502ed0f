// PositionalReader: the array itself must be a list.
#include "hubs/pve/PositionalReader.h"

namespace Data::Models::PveHub {

PositionalReader::PositionalReader(Platform::Net::MsgpackValue const& msgpackObject)
    : _items(Detail::ListOf(msgpackObject, _root))
{
}

} // namespace Data::Models::PveHub
