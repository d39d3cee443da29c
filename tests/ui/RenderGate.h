// SPDX-License-Identifier: MIT
#pragma once

#include <QSemaphore>
#include <QThreadPool>

// The thread preview renders run on, held by a test while it wants renders to wait: a render
// asked for meanwhile runs once release() is called. Hand pool() to the model's options.
class RenderGate
{
public:
    RenderGate() { m_pool.setMaxThreadCount(1); }
    ~RenderGate()
    {
        release();
        m_pool.waitForDone();
    }
    RenderGate(const RenderGate &) = delete;
    RenderGate &operator=(const RenderGate &) = delete;

    QThreadPool *pool() { return &m_pool; }
    void hold()
    {
        m_held = true;
        m_pool.start([this] { m_gate.acquire(); });
    }
    void release()
    {
        if (m_held)
            m_gate.release();
        m_held = false;
    }

private:
    QThreadPool m_pool;
    QSemaphore m_gate;
    bool m_held = false;
};
