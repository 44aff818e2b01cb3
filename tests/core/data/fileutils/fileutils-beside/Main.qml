// resource copy
