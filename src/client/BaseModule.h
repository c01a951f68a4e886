// What every service module of the client implements. Init starts the module and calls its
// continuation exactly once when the module is done, synchronously or later; Ready follows
// once every module has finished Init; Destroy when the client goes away.
#pragma once

#include <functional>

namespace client {

class BaseModule {
  public:
    virtual ~BaseModule() = default;
    virtual void Init(std::function<void()> cb) = 0;
    virtual void Ready() = 0;
    virtual void Destroy() = 0;
};

}  // namespace client
