// Runs on the worker thread: counts the primes below the limit it is sent.
WorkerScript.onMessage = function (message) {
    var limit = message.limit
    var count = 0
    for (var n = 2; n < limit; n++) {
        var prime = true
        for (var d = 2; d * d <= n; d++) {
            if (n % d === 0) {
                prime = false
                break
            }
        }
        if (prime)
            count++
    }
    WorkerScript.sendMessage({ "limit": limit, "count": count })
}
