// One item of the level grid ("UI/LevelCell"): a solved level shows its picture and name, the
// level to play next its progress and a question mark, a later level a lock; the current
// level wears the frame. The grid reuses cells, so UpdateCell sets every part each time.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "records/Records.h"

namespace platform {
class Image;
class Node;
class Text;
struct Sprite;
}  // namespace platform

namespace menus {

class LevelCell : public platform::Component {
  public:
    platform::Ref<platform::Node> proObject;
    platform::Ref<platform::Node> nameObject;
    platform::Ref<platform::Node> frame;
    platform::Ref<platform::Image> Icon;
    platform::Ref<platform::Image> mapLock;
    platform::Ref<platform::Image> pro;
    platform::Ref<platform::Text> mapName;
    platform::Ref<platform::Text> mapNo;
    // Sprite paths of the lock and question-mark pictures.
    std::string thelock;
    std::string wenhao;

    void UpdateCell(platform::Node* holder, const records::LevelInfomation& data);

    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace menus
