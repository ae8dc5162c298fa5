// Placeholder: the ratio services are being written.
