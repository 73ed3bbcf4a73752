/*
 * Runs jobs on one worker thread: Queue fills the first list, the thread moves finished jobs to
 * the second, and DeliverOne calls back on its caller's thread. Results and callbacks are matched
 * by order alone, which holds because one thread takes the jobs first in, first out.
 */
#include "player/compress_worker.h"

#include "save/lzma_blob.h"

namespace tamwick {
namespace {

template <class T>
T TakeFront(std::deque<T>& list) {
    T front = std::move(list.front());
    list.pop_front();
    return front;
}

}  // namespace

CompressWorker::CompressWorker() : m_Thread([this](std::stop_token stop) { SubThreadFunc(stop); }) {}

void CompressWorker::Queue(ByteView input, bool isDecompress, OnFinish onFinish) {
    m_Callbacks.push_back(std::move(onFinish));
    CompressInfo job{isDecompress, Bytes(input.begin(), input.end()), {}};
    const std::lock_guard lock(m_MutexObject);
    m_CompressInList.push_back(std::move(job));
    m_Changed.notify_all();
}

void CompressWorker::DeliverOne() {
    std::unique_lock lock(m_MutexObject);
    if (m_CompressOutList.empty()) return;
    const CompressInfo job = TakeFront(m_CompressOutList);
    // Unlocked first, so that the callback can queue another job without a deadlock.
    lock.unlock();
    TakeFront(m_Callbacks)(job.inBytes, job.outBytes);
}

void CompressWorker::WaitUntilDone() {
    std::unique_lock lock(m_MutexObject);
    // A job being worked on is in neither list, so undelivered callbacks are counted instead; with
    // none, this returns at once.
    m_Changed.wait(lock, [this] { return m_CompressOutList.size() == m_Callbacks.size(); });
}

void CompressWorker::SubThreadFunc(std::stop_token stop) {
    std::unique_lock lock(m_MutexObject);
    // A stop while jobs are queued still makes the wait return true, hence the second test; those
    // jobs are dropped.
    while (m_Changed.wait(lock, stop, [this] { return !m_CompressInList.empty(); }) && !stop.stop_requested()) {
        CompressInfo job = TakeFront(m_CompressInList);
        lock.unlock();
        job.outBytes =
            job.isDecompress ? LzmaBlob::Decompress(job.inBytes).value_or(Bytes()) : LzmaBlob::Compress(job.inBytes);
        lock.lock();
        m_CompressOutList.push_back(std::move(job));
        m_Changed.notify_all();
    }
}

}  // namespace tamwick
