// A small product-analytics client: the calls the Amplitude bridge makes, each event posted
// as JSON to the endpoint given in the options of init(), through the function given there as
// "transport" (url, headers, body). Without an endpoint or an API key nothing leaves the
// machine.

var amplitude = (function() {
    function newDeviceId() {
        function hex(n) {
            var text = ""
            for (var i = 0; i < n; ++i)
                text += Math.floor(Math.random() * 16).toString(16)
            return text
        }
        return hex(8) + "-" + hex(4) + "-" + hex(4) + "-" + hex(4) + "-" + hex(12)
    }

    function Identify() {
        this.userPropertiesOperations = {}
    }
    Identify.prototype.set = function(property, value) {
        if (!this.userPropertiesOperations.$set)
            this.userPropertiesOperations.$set = {}
        this.userPropertiesOperations.$set[property] = value
        return this
    }
    Identify.prototype.clearAll = function() {
        this.userPropertiesOperations = { $clearAll: "-" }
        return this
    }

    function Revenue() {
        this._price = null
        this._quantity = 1
        this._productId = null
        this._revenueType = null
        this._eventProperties = null
    }
    Revenue.prototype.setPrice = function(price) { this._price = price; return this }
    Revenue.prototype.setQuantity = function(quantity) { this._quantity = quantity; return this }
    Revenue.prototype.setProductId = function(id) { this._productId = id; return this }
    Revenue.prototype.setRevenueType = function(type) { this._revenueType = type; return this }
    Revenue.prototype.setEventProperties = function(properties) {
        this._eventProperties = properties
        return this
    }
    Revenue.prototype._toEventProperties = function() {
        var properties = {}
        var extra = this._eventProperties || {}
        for (var key in extra)
            properties[key] = extra[key]
        properties.$price = this._price
        properties.$quantity = this._quantity
        properties.$revenue = this._price * this._quantity
        if (this._productId !== null)
            properties.$productId = this._productId
        if (this._revenueType !== null)
            properties.$revenueType = this._revenueType
        return properties
    }

    function Client() {
        this.options = { deviceId: null, platform: "", apiEndpoint: "", transport: null }
        this._apiKey = ""
        this._userId = null
        this._versionName = ""
        this._sessionId = Date.now()
        this._eventId = 0
        this._ua = { os: {}, browser: {}, device: {} }
    }

    Client.prototype.init = function(apiKey, userId, options) {
        this._apiKey = apiKey || ""
        this._userId = userId ? String(userId) : null
        var given = options || {}
        for (var key in given)
            this.options[key] = given[key]
        if (!this.options.deviceId)
            this.options.deviceId = newDeviceId()
    }
    Client.prototype.setVersionName = function(name) { this._versionName = name }
    Client.prototype.setUserId = function(userId) {
        this._userId = userId === null || userId === undefined ? null : String(userId)
    }
    Client.prototype.regenerateDeviceId = function() { this.options.deviceId = newDeviceId() }
    Client.prototype.identify = function(identify) {
        if (identify instanceof Identify)
            this._send("$identify", {}, identify.userPropertiesOperations)
    }
    Client.prototype.clearUserProperties = function() {
        this.identify(new Identify().clearAll())
    }
    Client.prototype.setUserProperties = function(properties) {
        var identify = new Identify()
        for (var key in properties)
            identify.set(key, properties[key])
        this.identify(identify)
    }
    Client.prototype.logEvent = function(eventType, eventProperties) {
        this._send(eventType, eventProperties || {}, {})
    }
    Client.prototype.logRevenueV2 = function(revenue) {
        if (revenue instanceof Revenue && revenue._price !== null)
            this._send("revenue_amount", revenue._toEventProperties(), {})
    }

    Client.prototype._send = function(eventType, eventProperties, userProperties) {
        if (!this._apiKey || !this.options.apiEndpoint)
            return
        var event = {
            event_type: eventType,
            event_id: ++this._eventId,
            session_id: this._sessionId,
            time: Date.now(),
            user_id: this._userId,
            device_id: this.options.deviceId,
            platform: this.options.platform,
            app_version: this._versionName,
            os_name: this._ua.os.name,
            os_version: this._ua.os.version,
            device_model: this._ua.device.model,
            device_manufacturer: this._ua.device.vendor,
            device_type: this._ua.device.type,
            event_properties: eventProperties,
            user_properties: userProperties
        }
        this.options.transport(this.options.apiEndpoint, { "Content-Type": "application/json" },
                               JSON.stringify({ api_key: this._apiKey, events: [event] }))
    }

    var instances = {}
    return {
        Identify: Identify,
        Revenue: Revenue,
        getInstance: function(name) {
            var key = name || "$default_instance"
            if (!instances[key])
                instances[key] = new Client()
            return instances[key]
        }
    }
})()
