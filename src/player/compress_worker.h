#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/bytes.h"
#include "engine/core/callback.h"

namespace tamwick {

// Packs and unpacks save blobs on a thread of its own, in the order they were queued.
class CompressWorker {
public:
    // The output is empty when the job failed.
    using OnFinish = Callback<const Bytes& /*input*/, const Bytes& /*output*/>;

    CompressWorker();

    void Queue(ByteView input, bool isDecompress, OnFinish onFinish);
    // Hands over the oldest result, if it is ready.
    void DeliverOne();
    // Blocks until every queued job has its result; lets a run on virtual time stay repeatable.
    void WaitUntilDone();

private:
    struct CompressInfo {
        bool isDecompress = false;
        Bytes inBytes;
        Bytes outBytes;
    };

    void SubThreadFunc(std::stop_token stop);

    // One for each job not yet delivered. Callbacks never leave the main thread.
    std::deque<OnFinish> m_Callbacks;

    std::mutex m_MutexObject;  // guards both lists
    std::condition_variable_any m_Changed;
    std::deque<CompressInfo> m_CompressInList;
    std::deque<CompressInfo> m_CompressOutList;
    std::jthread m_Thread;  // last, so that it stops before the rest goes
};

}  // namespace tamwick
