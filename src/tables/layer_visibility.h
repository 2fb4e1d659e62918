// The one question the read-side table mapper asks of the tables: whether an INVISIBILITY of the
// file hides an instance. The table manager answers it.
#pragma once

namespace ztk {

class ZTKLayerVisibility {
public:
    virtual ~ZTKLayerVisibility() = default;
    // 1 when an INVISIBILITY instance of the file lists the id, else 0.
    virtual int IsInvisible(int instanceId) const = 0;
};

}  // namespace ztk
